// The basic word cloud: words packed inside one of the seven mask shapes.
#include "services/plot/statistical/wordcloud/packed.h"

namespace tarn::wordcloud::common {

void render_basic(std::string& page, const WordCloudSpec& spec) {
    render_packed(page, spec, shape_test(spec.shape));
}

}  // namespace tarn::wordcloud::common
