/*
 * tarnwick's C interface: chart-type and group registries, a standalone SVG
 * chart, two page exporters and a store of chart states. No Python runtime is
 * needed; link against libtarnwick.so.
 *
 * Conventions shared by every function:
 * - Texts in are NUL-terminated UTF-8; invalid byte sequences are read as
 *   U+FFFD. The caller keeps ownership of everything it passes and may free it
 *   as soon as the call returns: handles copy their inputs.
 * - A null entry in a list of labels counts as the empty text.
 * - Failure is reported by the result: NULL, false or 0 (and by errno when
 *   memory ran out, below). Nothing is printed. A null pointer argument
 *   answers the failure value and leaves any out-parameter untouched.
 * - Every returned char* text is owned by the caller and released with
 *   tarn_free_html (never with free()).
 * - Handles have no lock: do not use one handle from two threads at once.
 *   The registries have one process-wide lock each and may be called from any
 *   thread.
 * - Memory running out inside a call answers its failure value (NULL or
 *   false) and sets errno to ENOMEM; a function without a result leaves its
 *   handle as it was. A call failed so changes nothing: no handle or registry
 *   is left half-changed.
 * - Any other internal fault ends the process; nothing unwinds into the
 *   caller.
 */
#ifndef TARNWICK_H
#define TARNWICK_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#if defined(__GNUC__)
#define TARN_API __attribute__((visibility("default")))
#else
#define TARN_API
#endif

#ifdef __cplusplus
#define TARN_NOEXCEPT noexcept
extern "C" {
#else
#define TARN_NOEXCEPT
#endif

typedef struct FastHtmlExporter FastHtmlExporter;
typedef struct HtmlExporter HtmlExporter;
typedef struct StateStorage StateStorage;

/* ---- Chart types (process-wide registry) ---- */

/* Registers or replaces type `id`. false for a null or empty name or a
 * drawing choice other than 0 (line), 1 (scatter) or 2 (bar). */
TARN_API bool tarn_register_chart_type(uint8_t id, const char* name, uint32_t drawing_choice) TARN_NOEXCEPT;
TARN_API bool tarn_get_chart_type(uint8_t id) TARN_NOEXCEPT;
TARN_API uint32_t tarn_list_chart_types(void) TARN_NOEXCEPT;

/* ---- Chart groups (process-wide registry) ---- */

/* Copies `count` ids (count > 0) into the group `name`, replacing it. */
TARN_API bool tarn_register_chart_group(const char* name, const uint8_t* ids, uint32_t count) TARN_NOEXCEPT;
/* true when a group of that name exists; it becomes the current group. */
TARN_API bool tarn_set_current_chart_group(const char* name) TARN_NOEXCEPT;
/* The current group name ("default" until set). Caller frees with tarn_free_html. */
TARN_API char* tarn_get_current_chart_group(void) TARN_NOEXCEPT;
/* Array of *count group names (never NULL unless count is NULL). The array and
 * its names may be kept for the life of the process or released together with
 * tarn_free_group_list(array, *count). */
TARN_API char** tarn_list_chart_groups(uint32_t* count) TARN_NOEXCEPT;
/* The ids of group `name` (*count of them), or NULL with *count = 0 when no
 * such group exists. May be kept, or released with tarn_free_group_types. */
TARN_API uint8_t* tarn_get_chart_group_types(const char* name, uint32_t* count) TARN_NOEXCEPT;

/* ---- 3D types and groups ---- */

/* Always false; the arguments are not read. */
TARN_API bool tarn_register_plot_3d_type(uint8_t id, const char* name, uint32_t drawing_choice) TARN_NOEXCEPT;
/* Always false. */
TARN_API bool tarn_get_plot_3d_type(uint8_t id) TARN_NOEXCEPT;
/* Always 0. */
TARN_API uint32_t tarn_list_plot_3d_types(void) TARN_NOEXCEPT;
TARN_API bool tarn_register_plot_3d_group(const char* name, const uint8_t* ids, uint32_t count) TARN_NOEXCEPT;
TARN_API bool tarn_set_current_plot_3d_group(const char* name) TARN_NOEXCEPT;
/* Caller frees with tarn_free_html. */
TARN_API char* tarn_get_current_plot_3d_group(void) TARN_NOEXCEPT;
/* As tarn_list_chart_groups; release with tarn_free_group_list. */
TARN_API char** tarn_list_plot_3d_groups(uint32_t* count) TARN_NOEXCEPT;
/* As tarn_get_chart_group_types; release with tarn_free_group_types. */
TARN_API uint8_t* tarn_get_plot_3d_group_types(const char* name, uint32_t* count) TARN_NOEXCEPT;

/* Releases an array from tarn_list_chart_groups or tarn_list_plot_3d_groups
 * and its `count` names. NULL does nothing. */
TARN_API void tarn_free_group_list(char** names, uint32_t count) TARN_NOEXCEPT;
/* Releases an array from tarn_get_chart_group_types or
 * tarn_get_plot_3d_group_types. NULL does nothing. */
TARN_API void tarn_free_group_types(uint8_t* ids) TARN_NOEXCEPT;

/* ---- Fast chart ---- */

/* A standalone SVG: a titled frame with a value grid scaled to `values` and
 * two axes (kind 0: 1000x800, any other kind: 1600x900). NULL for a null
 * title, labels or values. Caller frees with tarn_free_html. */
TARN_API char* tarn_create_fast_chart(int32_t chart_kind, const char* title, const char* const* labels,
                                      const double* values, uint32_t count) TARN_NOEXCEPT;

/* ---- Returned texts ---- */

/* Releases a text returned by this library. NULL does nothing. */
TARN_API void tarn_free_html(char* text) TARN_NOEXCEPT;
/* The same function under two more names. */
TARN_API void tarn_fast_chart_free(char* text) TARN_NOEXCEPT;
TARN_API void tarn_string_free_html(char* text) TARN_NOEXCEPT;

/* ---- Fast exporter ---- */

/* NULL for a null title. Caller releases with tarn_fast_export_destroy. */
TARN_API FastHtmlExporter* tarn_fast_export_create(int32_t width, int32_t height, const char* title) TARN_NOEXCEPT;
/* A script-free page with one bar per value; "" for count 0; NULL for a null
 * argument. Caller frees with tarn_free_html. */
TARN_API char* tarn_fast_build_html(FastHtmlExporter* exporter, const char* const* labels, const double* values,
                                    size_t count) TARN_NOEXCEPT;
TARN_API void tarn_fast_export_destroy(FastHtmlExporter* exporter) TARN_NOEXCEPT;

/* ---- HTML exporter ---- */

/* NULL for a null title. theme: 1 dark, 2 the third theme, else light.
 * Caller releases with tarn_html_export_free. */
TARN_API HtmlExporter* tarn_html_export_create(int32_t width, int32_t height, const char* title,
                                               uint8_t theme) TARN_NOEXCEPT;
/* Title "TarnWick". Caller releases with tarn_html_export_free. */
TARN_API HtmlExporter* tarn_html_export_create_dark(int32_t width, int32_t height) TARN_NOEXCEPT;
TARN_API HtmlExporter* tarn_html_export_create_light(int32_t width, int32_t height) TARN_NOEXCEPT;
TARN_API void tarn_html_export_set_title(HtmlExporter* exporter, const char* title) TARN_NOEXCEPT;
/* The picture, copied into the page as given. */
TARN_API void tarn_html_export_set_svg(HtmlExporter* exporter, const char* svg) TARN_NOEXCEPT;
/* Replaces labels and values by copies of `count` entries each. */
TARN_API void tarn_html_export_set_data(HtmlExporter* exporter, const char* const* labels, const double* values,
                                        size_t count) TARN_NOEXCEPT;
/* false, handle unchanged, when the text is not a valid chart state. */
TARN_API bool tarn_html_export_set_state_json(HtmlExporter* exporter, const char* json) TARN_NOEXCEPT;
/* The page. Caller frees with tarn_free_html. */
TARN_API char* tarn_html_export_build(HtmlExporter* exporter) TARN_NOEXCEPT;
/* The same function under a second name. */
TARN_API char* tarn_html_export_build_fast(HtmlExporter* exporter) TARN_NOEXCEPT;
/* Writes s.css and s.js into the page's directory, then the page; true when
 * all three were written. A FIFO, device or socket at one of the three paths
 * is refused (false) without waiting on it. */
TARN_API bool tarn_html_export_save(HtmlExporter* exporter, const char* path) TARN_NOEXCEPT;
TARN_API void tarn_html_export_free(HtmlExporter* exporter) TARN_NOEXCEPT;

/* ---- Chart state storage ---- */

/* Caller releases with tarn_state_storage_free. */
TARN_API StateStorage* tarn_state_storage_create(void) TARN_NOEXCEPT;
/* Stores the chart state `json` under `key`; false (storage unchanged) when
 * the text is not a valid chart state. */
TARN_API bool tarn_state_storage_save(StateStorage* storage, const char* key, const char* json) TARN_NOEXCEPT;
/* The stored state's labels, values and hover data as JSON, or NULL. Caller
 * frees with tarn_free_html. */
TARN_API char* tarn_state_storage_load(StateStorage* storage, const char* key) TARN_NOEXCEPT;
TARN_API void tarn_state_storage_free(StateStorage* storage) TARN_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif /* TARNWICK_H */
