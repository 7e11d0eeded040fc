// The C interface: thin entry points over the registries, the fast chart, the
// two exporters and the state storage. Every export is noexcept: memory
// running out answers the export's failure value with errno set to ENOMEM,
// any other internal fault ends the process instead of unwinding into a C
// caller. Texts are read as lossy UTF-8 and copied; returned texts come from
// `new[]` and go back through `tarn_free_html`.
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/fast_render.h"
#include "kit/text.h"
#include "services/plot/controller/chart_controller.h"
#include "services/plot/controller/plot_3d_controller.h"
#include "services/plot/html/fast_exporter.h"
#include "services/plot/html/html_export.h"
#include "services/plot/html/state_export.h"
#include "tarnwick.h"

// Each C handle holds its C++ object by value, so creating or deleting the handle creates or
// deletes the object with it, and the C side sees only a pointer.
struct FastHtmlExporter {
    tarn::fast_exporter::FastHtmlExporter impl;
};

struct HtmlExporter {
    tarn::html_export::HtmlExporter impl;
};

struct StateStorage {
    tarn::state_export::StateStorage impl;
};

namespace {

namespace chart_controller = tarn::chart_controller;
using chart_controller::GroupRegistry;

// Runs the body of an export. Out of memory, the export answers `failure`
// and sets errno to ENOMEM, as malloc does. Each body builds everything it
// needs before it changes a handle or a registry, so a failed call leaves
// them as they were.
template <class R, class F>
R or_failure(R failure, F&& body) noexcept {
    // Only std::bad_alloc and what derives from it, such as std::bad_array_new_length, is answered
    // here. Another exception passes this handler and meets the noexcept above.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        // errno is set here but not cleared on success or on a refused argument. A caller that has
        // to tell "refused" from "out of memory" sets errno to 0 before the call.
        errno = ENOMEM;
        return failure;
    }
}

// The same for an export without a result: errno alone tells the failure.
template <class F>
void or_unchanged(F&& body) noexcept {
    try {
        body();
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
    }
}

// Callers rule out null first; this function does not test for it.
std::string text_in(const char* s) { return tarn::kit::utf8_lossy(s); }

// A null entry becomes an empty text instead of being skipped, so label i still belongs to value
// i. `list` must hold `count` pointers.
std::vector<std::string> texts_in(const char* const* list, std::size_t count) {
    std::vector<std::string> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.push_back(list[i] == nullptr ? std::string() : text_in(list[i]));
    return out;
}

// A text for the caller; the empty text if it would hold a NUL inside.
char* text_out(std::string_view s) {
    // C finds the end of a text by its first NUL, so "a\0b" would arrive as "a". It is answered
    // with "", which is not the null that reports a failure.
    if (s.find('\0') != std::string_view::npos) s = {};
    char* out = new char[s.size() + 1];
    std::memcpy(out, s.data(), s.size());
    out[s.size()] = '\0';
    return out;
}

// Gives an array of separately allocated names that tarn_free_group_list takes apart. `*count` is
// written last, so a call that runs out of memory leaves the caller's count as it was.
char** list_groups(GroupRegistry& registry, std::uint32_t* count) {
    if (count == nullptr) return nullptr;
    const std::vector<std::string> names = registry.names();
    // One slot more than needed, so an empty list is still a valid pointer.
    char** out = new char*[names.size() + 1]();
    // The array was zeroed by the trailing `()`. If the third of five names fails, the cleanup
    // deletes two texts and three null slots, which delete[] ignores.
    try {
        for (std::size_t i = 0; i < names.size(); ++i) out[i] = text_out(names[i]);
    } catch (...) {
        for (std::size_t i = 0; i < names.size(); ++i) delete[] out[i];
        delete[] out;
        // Thrown on so that or_failure can set errno and answer null.
        throw;
    }
    *count = static_cast<std::uint32_t>(names.size());
    return out;
}

// Copies a group's type ids into an array for tarn_free_group_types. Null arguments return before
// `*count` is touched, while an unknown name sets it to 0.
std::uint8_t* group_types(GroupRegistry& registry, const char* name, std::uint32_t* count) {
    if (name == nullptr || count == nullptr) return nullptr;
    const auto ids = registry.types(text_in(name));
    if (!ids) {
        *count = 0;
        return nullptr;
    }
    // Even for zero ids `new[]` gives a non-null pointer, so null stays the mark of an unknown
    // name or a failed call.
    auto* out = new std::uint8_t[ids->size()];
    std::memcpy(out, ids->data(), ids->size());
    *count = static_cast<std::uint32_t>(ids->size());
    return out;
}

// Shared by the chart and the 3D exports. A group without ids is refused here, before the registry
// is asked; past that point the registry decides the result.
bool register_group(GroupRegistry& registry, const char* name, const std::uint8_t* ids, std::uint32_t count) {
    if (name == nullptr || ids == nullptr || count == 0) return false;
    return registry.register_group(text_in(name), ids, count);
}

bool set_current(GroupRegistry& registry, const char* name) {
    if (name == nullptr) return false;
    return registry.set_current(text_in(name));
}

// Takes the title as a finished string: nothing after the `new` allocates, so the raw pointer
// cannot be lost to an exception on the way out. The caller owns the handle until
// tarn_html_export_free.
HtmlExporter* new_html_exporter(std::int32_t width, std::int32_t height, std::string title,
                                tarn::html_export::Theme theme) {
    auto* e = new HtmlExporter();
    e->impl.title = std::move(title);
    e->impl.width = width;
    e->impl.height = height;
    e->impl.theme = theme;
    return e;
}

}  // namespace

extern "C" {

bool tarn_register_chart_type(uint8_t id, const char* name, uint32_t drawing_choice) noexcept {
    // Arguments are tested outside or_failure, so a null name answers false and leaves errno
    // alone.
    if (name == nullptr) return false;
    return or_failure(false,
                      [&] { return chart_controller::chart_types().register_type(id, text_in(name), drawing_choice); });
}

// Passes straight to the registry without or_failure, so an exception here would end the process
// and not become ENOMEM.
bool tarn_get_chart_type(uint8_t id) noexcept { return chart_controller::chart_types().has_type(id); }

uint32_t tarn_list_chart_types(void) noexcept { return chart_controller::chart_types().type_count(); }

bool tarn_register_chart_group(const char* name, const uint8_t* ids, uint32_t count) noexcept {
    return or_failure(false, [&] { return register_group(chart_controller::chart_groups(), name, ids, count); });
}

bool tarn_set_current_chart_group(const char* name) noexcept {
    return or_failure(false, [&] { return set_current(chart_controller::chart_groups(), name); });
}

char* tarn_get_current_chart_group(void) noexcept {
    return or_failure<char*>(nullptr, [] { return text_out(chart_controller::chart_groups().current()); });
}

char** tarn_list_chart_groups(uint32_t* count) noexcept {
    return or_failure<char**>(nullptr, [&] { return list_groups(chart_controller::chart_groups(), count); });
}

uint8_t* tarn_get_chart_group_types(const char* name, uint32_t* count) noexcept {
    return or_failure<uint8_t*>(nullptr, [&] { return group_types(chart_controller::chart_groups(), name, count); });
}

// Single 3D types have no registry behind these three exports: registering is refused, a lookup
// finds nothing and the count is 0, whatever the arguments. The 3D groups below do have one.
bool tarn_register_plot_3d_type(uint8_t, const char*, uint32_t) noexcept { return false; }

bool tarn_get_plot_3d_type(uint8_t) noexcept { return false; }

uint32_t tarn_list_plot_3d_types(void) noexcept { return 0; }

// The 3D group exports run the same helpers as the chart ones, on plot_3d_groups(). A change to a
// helper's null or count rules changes both sets.
bool tarn_register_plot_3d_group(const char* name, const uint8_t* ids, uint32_t count) noexcept {
    return or_failure(false,
                      [&] { return register_group(tarn::plot_3d_controller::plot_3d_groups(), name, ids, count); });
}

bool tarn_set_current_plot_3d_group(const char* name) noexcept {
    return or_failure(false, [&] { return set_current(tarn::plot_3d_controller::plot_3d_groups(), name); });
}

char* tarn_get_current_plot_3d_group(void) noexcept {
    return or_failure<char*>(nullptr, [] { return text_out(tarn::plot_3d_controller::plot_3d_groups().current()); });
}

char** tarn_list_plot_3d_groups(uint32_t* count) noexcept {
    return or_failure<char**>(nullptr, [&] { return list_groups(tarn::plot_3d_controller::plot_3d_groups(), count); });
}

uint8_t* tarn_get_plot_3d_group_types(const char* name, uint32_t* count) noexcept {
    return or_failure<uint8_t*>(nullptr,
                                [&] { return group_types(tarn::plot_3d_controller::plot_3d_groups(), name, count); });
}

// `count` must be the one the listing call gave, since it is the only record of how many names to
// delete. A list of 0 names is still an allocated array and has to come back here too.
void tarn_free_group_list(char** names, uint32_t count) noexcept {
    if (names == nullptr) return;
    for (uint32_t i = 0; i < count; ++i) delete[] names[i];
    delete[] names;
}

void tarn_free_group_types(uint8_t* ids) noexcept { delete[] ids; }

// Even with a `count` of 0 the three pointers must be non-null. Otherwise both arrays must hold
// `count` entries.
char* tarn_create_fast_chart(int32_t chart_kind, const char* title, const char* const* labels, const double* values,
                             uint32_t count) noexcept {
    if (title == nullptr || labels == nullptr || values == nullptr) return nullptr;
    return or_failure<char*>(nullptr, [&] {
        const tarn::fast_render::FastChartRenderer renderer(chart_kind, text_in(title), texts_in(labels, count),
                                                            std::vector<double>(values, values + count));
        // The renderer lives only for this call, so its page is copied out before it goes.
        return text_out(renderer.render());
    });
}

// This and the next two exports do the same delete[], so a text from text_out may go to whichever
// of them. Null is accepted.
void tarn_free_html(char* text) noexcept { delete[] text; }

void tarn_fast_chart_free(char* text) noexcept { delete[] text; }

void tarn_string_free_html(char* text) noexcept { delete[] text; }

FastHtmlExporter* tarn_fast_export_create(int32_t width, int32_t height, const char* title) noexcept {
    if (title == nullptr) return nullptr;
    return or_failure<FastHtmlExporter*>(nullptr, [&] {
        // text_in can run out of memory after the handle exists; the unique_ptr then deletes it.
        // release() passes ownership to the caller once the fields are set.
        auto e = std::make_unique<FastHtmlExporter>();
        e->impl.title = text_in(title);
        e->impl.width = width;
        e->impl.height = height;
        return e.release();
    });
}

char* tarn_fast_build_html(FastHtmlExporter* exporter, const char* const* labels, const double* values,
                           size_t count) noexcept {
    if (exporter == nullptr || labels == nullptr || values == nullptr) return nullptr;
    return or_failure<char*>(nullptr, [&] {
        const std::vector<std::string> label_texts = texts_in(labels, count);
        // Labels are copied, but the values are only viewed in place: the caller's array must stay
        // alive and unchanged until the call returns.
        return text_out(exporter->impl.build_html(label_texts, std::span<const double>(values, count)));
    });
}

void tarn_fast_export_destroy(FastHtmlExporter* exporter) noexcept { delete exporter; }

HtmlExporter* tarn_html_export_create(int32_t width, int32_t height, const char* title, uint8_t theme) noexcept {
    if (title == nullptr) return nullptr;
    return or_failure<HtmlExporter*>(nullptr, [&] {
        return new_html_exporter(width, height, text_in(title), tarn::html_export::theme_from_byte(theme));
    });
}

// Takes no title, so the fixed one stays until tarn_html_export_set_title replaces it.
HtmlExporter* tarn_html_export_create_dark(int32_t width, int32_t height) noexcept {
    return or_failure<HtmlExporter*>(
        nullptr, [&] { return new_html_exporter(width, height, "TarnWick", tarn::html_export::Theme::Dark); });
}

HtmlExporter* tarn_html_export_create_light(int32_t width, int32_t height) noexcept {
    return or_failure<HtmlExporter*>(
        nullptr, [&] { return new_html_exporter(width, height, "TarnWick", tarn::html_export::Theme::Light); });
}

void tarn_html_export_set_title(HtmlExporter* exporter, const char* title) noexcept {
    if (exporter == nullptr || title == nullptr) return;
    // The new text is complete before the assignment, so running out of memory in text_in keeps
    // the old title.
    or_unchanged([&] { exporter->impl.title = text_in(title); });
}

void tarn_html_export_set_svg(HtmlExporter* exporter, const char* svg) noexcept {
    // A null svg is ignored; it does not clear the one set before.
    if (exporter == nullptr || svg == nullptr) return;
    or_unchanged([&] { exporter->impl.svg = text_in(svg); });
}

void tarn_html_export_set_data(HtmlExporter* exporter, const char* const* labels, const double* values,
                               size_t count) noexcept {
    if (exporter == nullptr || labels == nullptr || values == nullptr) return;
    or_unchanged([&] {
        // Both copies are made before either field changes. Assigning the labels first would leave
        // new labels beside old values if the second copy ran out of memory. The moves replace
        // earlier data and do not append to it.
        std::vector<std::string> label_texts = texts_in(labels, count);
        std::vector<double> value_copies(values, values + count);
        exporter->impl.labels = std::move(label_texts);
        exporter->impl.values = std::move(value_copies);
    });
}

bool tarn_html_export_set_state_json(HtmlExporter* exporter, const char* json) noexcept {
    if (exporter == nullptr || json == nullptr) return false;
    return or_failure(false, [&] {
        auto state = tarn::state_export::ChartState::from_json(text_in(json));
        // JSON that gives no state answers false and keeps the state set earlier.
        if (!state) return false;
        exporter->impl.state = std::move(state);
        return true;
    });
}

char* tarn_html_export_build(HtmlExporter* exporter) noexcept {
    if (exporter == nullptr) return nullptr;
    return or_failure<char*>(nullptr, [&] { return text_out(exporter->impl.build_html()); });
}

// Same result as tarn_html_export_build; there is no separate fast path.
char* tarn_html_export_build_fast(HtmlExporter* exporter) noexcept { return tarn_html_export_build(exporter); }

// The path is read as UTF-8 like the other texts, so one in another encoding must be converted
// first.
bool tarn_html_export_save(HtmlExporter* exporter, const char* path) noexcept {
    if (exporter == nullptr || path == nullptr) return false;
    return or_failure(false, [&] { return exporter->impl.save(text_in(path)); });
}

void tarn_html_export_free(HtmlExporter* exporter) noexcept { delete exporter; }

StateStorage* tarn_state_storage_create(void) noexcept {
    return or_failure<StateStorage*>(nullptr, [] { return new StateStorage(); });
}

bool tarn_state_storage_save(StateStorage* storage, const char* key, const char* json) noexcept {
    if (storage == nullptr || key == nullptr || json == nullptr) return false;
    return or_failure(false, [&] { return storage->impl.save(text_in(key), text_in(json)); });
}

// Null means a null argument, no text under this key, or no memory, and only the last sets errno
// to ENOMEM here. A stored empty text comes back as "", not null.
char* tarn_state_storage_load(StateStorage* storage, const char* key) noexcept {
    if (storage == nullptr || key == nullptr) return nullptr;
    return or_failure<char*>(nullptr, [&] {
        const auto text = storage->impl.load(text_in(key));
        return text ? text_out(*text) : nullptr;
    });
}

// Deletes the storage object with its handle. Texts loaded earlier are separate copies and still
// need tarn_free_html.
void tarn_state_storage_free(StateStorage* storage) noexcept { delete storage; }

}  // extern "C"
