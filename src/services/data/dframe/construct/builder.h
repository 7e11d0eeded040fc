// A mutable collection of named columns that produces frames on demand.
// Frames built share the column buffers; later changes never reach them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "services/data/dframe/frame.h"

namespace tarn::dframe {

class DFrameBuilder {
public:
    // Stores `column` under `name`; a name given again keeps its first place.
    void column(const std::string& name, Series column);
    // The columns present now; shorter ones completed up to the longest.
    TarnDFrame build() const;

private:
    std::vector<std::string> names_;
    std::unordered_map<std::string, Series> cols_;
};

}  // namespace tarn::dframe
