// The 3D scene names and the scene catalogue.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "services/records/blocks.h"
#include "services/records/records.h"

namespace tarn::scenes {

// The five scenes with their aliases (default, terrain, tower, radial,
// podium); the same words the 3D scene parser accepts.
std::span<const records::VariantRow> scene_names();

// The table of charts that know one scene only: default, listing itself as
// its first alias.
std::span<const records::VariantRow> single_scene();

// True when `word` is a key or an alias of the scene name table.
bool is_scene_name(std::string_view word);

// {"default":"default","scenes":[...]}: one entry per scene name row, with the
// English and French texts of the first scene record of that name, when there
// is one.
std::string catalogue_json();
std::string catalogue_json(records::Blocks<records::Scene3DEntry> records);

}  // namespace tarn::scenes
