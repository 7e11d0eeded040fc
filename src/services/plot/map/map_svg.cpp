/*
 * Writes the SVG pieces of a map page by appending to the caller's string. `ring_texts` turns the
 * unit-square outlines into path data for one picture size through `put_ring`, and `put_base_map`
 * and the charts then paste those texts instead of formatting coordinates again. The last size's
 * texts are state shared between threads under a mutex, and pages hold them through a shared
 * pointer.
 */
#include "services/plot/map/map_svg.h"

#include <mutex>

#include "kit/numfmt.h"
#include "kit/plot_box.h"

namespace tarn::map {

// Leaves the `svg` element open: the caller appends its paths and then the closing tag.
void open_svg(std::string& out, std::int32_t width, std::int32_t height, std::string_view fill) {
    out += R"(<svg xmlns="http://www.w3.org/2000/svg" width=")";
    kit::put_int(out, width);
    out += R"(" height=")";
    kit::put_int(out, height);
    out += R"(" viewBox="0 0 )";
    kit::put_int(out, width);
    out += ' ';
    kit::put_int(out, height);
    out += '"';
    kit::put_layout(out, kit::LAYOUT_NONE);
    out += R"(><rect width="100%" height="100%" fill=")";
    out += fill;
    out += R"("/>)";
}

// On a 1200 by 600 picture the first point (0.5, 0.25) becomes "M600.0,150.0". A ring without
// points gives only " Z".
void put_ring(std::string& out, const world_data::Ring& unit_ring, float width, float height) {
    // One append per point: the base map alone writes some ten thousand.
    char buf[2 * kit::F1_FLOAT_BYTES + 4];
    bool first = true;
    for (const auto& [u, v] : unit_ring) {
        char* p = buf;
        if (!first) *p++ = ' ';
        *p++ = first ? 'M' : 'L';
        first = false;
        p = kit::write_f1_float(p, u * width);
        *p++ = ',';
        p = kit::write_f1_float(p, v * height);
        out.append(buf, static_cast<std::size_t>(p - buf));
    }
    out += " Z";
}

const std::vector<std::string>& RingTexts::of(const world_data::CountryShape& shape) const {
    // The index comes from the shape's address, so `shape` must be an element of the
    // `get_countries` vector itself; a copy of one would give a meaningless index.
    return by_country[static_cast<std::size_t>(&shape - world_data::get_countries().data())];
}

std::shared_ptr<const RingTexts> ring_texts(std::int32_t width, std::int32_t height) {
    static std::mutex guard;
    static std::shared_ptr<const RingTexts> last;
    {
        std::lock_guard<std::mutex> lock(guard);
        if (last && last->width == width && last->height == height) return last;
    }
    // The texts are made outside the lock, so other threads are not held up meanwhile. Two threads
    // may then make the same size at once; each returns its own complete texts, and the later one
    // to store them stays in `last`.
    auto made = std::make_shared<RingTexts>();
    made->width = width;
    made->height = height;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const auto& countries = world_data::normalized_countries();
    made->by_country.reserve(countries.size());
    for (const auto& rings : countries) {
        std::vector<std::string> texts;
        texts.reserve(rings.size());
        for (const auto& ring : rings) {
            std::string d;
            d.reserve(ring.size() * 16);
            put_ring(d, ring, w, h);
            texts.push_back(std::move(d));
        }
        made->by_country.push_back(std::move(texts));
    }
    std::lock_guard<std::mutex> lock(guard);
    last = made;
    return made;
}

void put_base_map(std::string& out, const RingTexts& texts, std::string_view fill) {
    for (const auto& rings : texts.by_country) {
        for (const auto& ring : rings) {
            out += R"(<path d=")";
            out += ring;
            out += R"(" fill=")";
            out += fill;
            out += R"(" stroke="#2a2a4a" stroke-width="0.3"/>)";
        }
    }
}

std::vector<hover::HoverSlot> value_slots(const std::vector<std::string>& labels, const std::vector<double>& values,
                                          std::size_t pairs) {
    // `pairs` must not exceed the length of either list, as neither index is checked.
    std::vector<hover::HoverSlot> slots(pairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        std::string shown;
        kit::put_fixed2(shown, values[i]);
        slots[i].title = labels[i];
        slots[i].add_kv("Valeur", std::move(shown));
    }
    return slots;
}

namespace {

// At most what one ring writes: its element (with the longest attributes and
// index) and 27 bytes per point (" L", two coordinates of up to 12 bytes, a comma).
std::uint64_t ring_bound(const world_data::Ring& ring) {
    return kit::sat_add_u64(200, kit::sat_mul_u64(ring.size(), 27));
}

std::uint64_t shape_bound(const world_data::CountryShape& shape) {
    std::uint64_t bytes = 200;  // the code a bubble map writes at its anchor
    for (const auto& ring : shape.polygons) bytes = kit::sat_add_u64(bytes, ring_bound(ring));
    return bytes;
}

}  // namespace

std::size_t reserve_bytes(std::size_t pairs, const std::vector<const world_data::CountryShape*>& matched) {
    const std::uint64_t hint = kit::sat_add_u64(kit::sat_mul_u64(pairs, 2000), 4096);
    std::uint64_t bound = 4096;
    for (const auto& shape : world_data::get_countries()) bound = kit::sat_add_u64(bound, shape_bound(shape));
    // A country matched by several labels is counted once per label, because it is also drawn once
    // per label.
    for (const auto* shape : matched)
        if (shape != nullptr) bound = kit::sat_add_u64(bound, shape_bound(*shape));
    // Ten pairs give a hint of 24,096 bytes; a million give about 2 GB, where the bound takes
    // over. The saturating sums keep a huge count from wrapping round to a small reservation.
    return static_cast<std::size_t>(hint < bound ? hint : bound);
}

}  // namespace tarn::map
