/*
 * Checks how Scene3DVariant::from_str turns scene names, aliases and language-prefixed names into
 * a canonical scene name.
 */
#include <gtest/gtest.h>

#include <string>

#include "services/plot/scene3d/scene.h"

namespace {

using tarn::scene3d::Scene3DVariant;

struct SceneCase {
    const char* name;
    const char* scene;
};

class SceneFromStr : public ::testing::TestWithParam<SceneCase> {};

TEST_P(SceneFromStr, GivesTheCanonicalScene) {
    EXPECT_EQ(Scene3DVariant::from_str(GetParam().name).name(), GetParam().scene);
}

// "fr_tower" loses its prefix and gives tower. "fr_" leaves nothing to look up and "fr" has no
// separator, so both end at default, as do the empty string and names in other letter case.
INSTANTIATE_TEST_SUITE_P(Scene3D, SceneFromStr,
                         ::testing::Values(SceneCase{"default", "default"}, SceneCase{"categorical", "default"},
                                           SceneCase{"dense", "terrain"}, SceneCase{"skyline", "tower"},
                                           SceneCase{"en-polar", "radial"}, SceneCase{"fr_tower", "tower"},
                                           SceneCase{"amphitheater", "podium"}, SceneCase{"Tower", "default"},
                                           SceneCase{"studio", "default"}, SceneCase{"fr_", "default"},
                                           SceneCase{"", "default"}, SceneCase{"fr", "default"}));

TEST(Scene3D, RecordsCarryBothLanguages) {
    for (const auto& record : tarn::scene3d::SCENE_RECORDS) {
        EXPECT_FALSE(record.en.empty());
        EXPECT_FALSE(record.fr.empty());
        // A canonical name must map to itself, so converting a name twice changes nothing.
        EXPECT_EQ(Scene3DVariant::from_str(record.name).name(), record.name);
    }
}

}  // namespace
