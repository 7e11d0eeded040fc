// What the choropleth and the bubble map write alike: the opening of the
// picture, ring outlines as path data, and the room a page reserves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/plot/chart_input/hover_slot.h"
#include "services/plot/map/world_data.h"

namespace tarn::map {

// `<svg xmlns=... width="{W}" height="{H}" viewBox="0 0 {W} {H}">` and a
// full-size rect in `fill`.
void open_svg(std::string& out, std::int32_t width, std::int32_t height, std::string_view fill);

// The path data of one ring in the unit square on a picture of `width` by
// `height`: "M{x},{y}", " L{x},{y}" per further point, " Z"; x = u × width
// and y = v × height in 32-bit floats, each with one decimal.
void put_ring(std::string& out, const world_data::Ring& unit_ring, float width, float height);

// The path data of every ring of the map on a picture of one size: the text
// of `put_ring` per ring, by country (in `get_countries` order), then by ring.
struct RingTexts {
    std::int32_t width = 0, height = 0;
    std::vector<std::vector<std::string>> by_country;

    const std::vector<std::string>& of(const world_data::CountryShape& shape) const;
};

// The ring texts for `width` by `height`. The texts of the size drawn last are
// kept (one size, some 300 kB), so a run of pages of one size writes its
// hundred thousand coordinates once; another size replaces them. Safe from
// any thread: a page keeps the texts it got while another size comes in.
std::shared_ptr<const RingTexts> ring_texts(std::int32_t width, std::int32_t height);

// Every ring of the whole map as `<path d="{D}" fill="{fill}" stroke="#2a2a4a"
// stroke-width="0.3"/>`, the dark base the labelled countries are drawn over.
void put_base_map(std::string& out, const RingTexts& texts, std::string_view fill);

// One tooltip per pair when the request gives none: titled by the label, with
// the row "Valeur" and the value with two decimals (3.5 gives "3.50").
std::vector<hover::HoverSlot> value_slots(const std::vector<std::string>& labels, const std::vector<double>& values,
                                          std::size_t pairs);

// The bytes to reserve for a map page: the hint of 2,000 per pair plus 4,096,
// held to what the base map and the `matched` countries can write at most
// (a million labels must not reserve gigabytes for a page of a few).
std::size_t reserve_bytes(std::size_t pairs, const std::vector<const world_data::CountryShape*>& matched);

}  // namespace tarn::map
