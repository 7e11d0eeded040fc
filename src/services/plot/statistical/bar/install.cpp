#include "services/plot/statistical/bar/install.h"

#include "services/plot/statistical/bar/variant.h"

namespace tarn::bar {

const std::array<ChartFamilyEntry, 1> FAMILY_RECORDS{{
    {"bar", &BarVariant::keys_and_aliases, &BarVariant::default_key},
}};

}  // namespace tarn::bar
