/* The C interface from a plain C11 program: only the header and the shared
 * library. Prints each failed check and exits non-zero when any failed. */
#define _POSIX_C_SOURCE 200809L
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tarnwick.h"

/* A plain int without a lock, so `CHECK` belongs on the main thread only; the worker threads below
   do not use it. */
static int failures = 0;

/* A failed check does not stop the function, so later lines still run with whatever the call
   returned. That is why conditions test a pointer for NULL before looking through it. */
#define CHECK(cond)                                                                  \
    do {                                                                             \
        if (!(cond)) {                                                               \
            fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #cond); \
            ++failures;                                                              \
        }                                                                            \
    } while (0)

/* NULL counts as not containing the part, so a call that returned nothing shows up as a failed
   check instead of a crash in `strstr`. */
static int contains(const char* text, const char* part) { return text != NULL && strstr(text, part) != NULL; }

static int file_exists(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

/* Must run first in the process: it expects empty registries. It leaves group "G" and chart type 5
   behind, and the thread test counts both. */
static void registries(void) {
    char* current = tarn_get_current_chart_group();
    CHECK(current != NULL && strcmp(current, "default") == 0);
    tarn_free_html(current);

    /* Starts at 99 so that a 0 afterwards proves the call wrote it. */
    uint32_t count = 99;
    char** names = tarn_list_chart_groups(&count);
    /* An empty list is a non-NULL pointer with count 0 and is still freed; the types of an unknown
       group are NULL instead. */
    CHECK(names != NULL && count == 0);
    tarn_free_group_list(names, count);
    CHECK(tarn_list_chart_groups(NULL) == NULL);
    count = 99;
    CHECK(tarn_get_chart_group_types("default", &count) == NULL && count == 0);
    /* "default" is the name reported while nothing is chosen, not a registered group, so it cannot
       be selected, neither here nor after "G" exists. */
    CHECK(!tarn_set_current_chart_group("default"));

    /* The repeated 3 checks that order and duplicates come back as given. */
    const uint8_t ids[] = {3, 1, 3};
    CHECK(tarn_register_chart_group("G", ids, 3));
    uint8_t* types = tarn_get_chart_group_types("G", &count);
    CHECK(types != NULL && count == 3 && types[0] == 3 && types[1] == 1 && types[2] == 3);
    tarn_free_group_types(types);
    CHECK(!tarn_register_chart_group("G", ids, 0));
    CHECK(!tarn_register_chart_group(NULL, ids, 1));
    CHECK(!tarn_register_chart_group("G", NULL, 1));
    const uint8_t two = 2;
    /* Registering a known name again replaces its ids: three become one. */
    CHECK(tarn_register_chart_group("G", &two, 1));
    types = tarn_get_chart_group_types("G", &count);
    CHECK(types != NULL && count == 1 && types[0] == 2);
    tarn_free_group_types(types);

    CHECK(tarn_set_current_chart_group("G"));
    CHECK(!tarn_set_current_chart_group("default"));
    CHECK(!tarn_set_current_chart_group(NULL));
    /* The two refused calls must have left "G" current. */
    current = tarn_get_current_chart_group();
    CHECK(current != NULL && strcmp(current, "G") == 0);
    tarn_free_html(current);
    /* The 3D groups are kept apart: choosing a chart group leaves theirs at "default" and their
       list empty. */
    current = tarn_get_current_plot_3d_group();
    CHECK(current != NULL && strcmp(current, "default") == 0);
    tarn_free_html(current);
    count = 99;
    names = tarn_list_plot_3d_groups(&count);
    CHECK(names != NULL && count == 0);
    tarn_free_group_list(names, count);
    /* An empty group name is accepted here, unlike the empty chart type name refused below. */
    CHECK(tarn_register_plot_3d_group("", ids, 2));
    CHECK(tarn_set_current_plot_3d_group(""));

    CHECK(!tarn_register_chart_type(5, "five", 3));
    CHECK(!tarn_register_chart_type(5, "", 0));
    CHECK(!tarn_register_chart_type(5, NULL, 0));
    CHECK(tarn_register_chart_type(5, "five", 1));
    CHECK(tarn_get_chart_type(5) && !tarn_get_chart_type(6));
    CHECK(tarn_list_chart_types() == 1);
    /* The same id with a new name and kind is accepted and the count stays 1, so an id is held
       once. */
    CHECK(tarn_register_chart_type(5, "bar five", 2));
    CHECK(tarn_list_chart_types() == 1);
    CHECK(!tarn_register_plot_3d_type(1, "x", 0) && !tarn_get_plot_3d_type(1) && tarn_list_plot_3d_types() == 0);
}

/* `arg` carries a small number, not an address. Bases 1 to 4 give ids 50..99 up to 200..249, which
   still fit a byte, and no two threads share an id. Each id is registered four times, and results
   are not checked here. */
static void* register_many(void* arg) {
    const uint8_t base = (uint8_t)(size_t)arg;
    char name[32];
    for (int i = 0; i < 200; ++i) {
        const uint8_t id = (uint8_t)(base * 50 + i % 50);
        snprintf(name, sizeof name, "t%d-%d", base, i);
        tarn_register_chart_type(id, name, (uint32_t)(i % 3));
        uint32_t count = 0;
        snprintf(name, sizeof name, "group%d", base);
        tarn_register_chart_group(name, &id, 1);
        /* Listed while other threads add groups, so the length varies; each list is freed with the
           count that came with it. */
        char** names = tarn_list_chart_groups(&count);
        tarn_free_group_list(names, count);
    }
    return NULL;
}

static void registries_from_threads(void) {
    pthread_t threads[4];
    /* Bases start at 1: with 0 the first thread would cover ids 0..49, which include the 5 already
       registered, and the total would be 200 instead of 201. */
    for (size_t t = 0; t < 4; ++t) pthread_create(&threads[t], NULL, register_many, (void*)(t + 1));
    for (size_t t = 0; t < 4; ++t) pthread_join(threads[t], NULL);
    /* ids 50..249 from the threads, plus 5 from before */
    CHECK(tarn_list_chart_types() == 201);
    uint32_t count = 0;
    char** names = tarn_list_chart_groups(&count);
    CHECK(count == 5); /* G and group1..group4 */
    tarn_free_group_list(names, count);
}

static void fast_chart(void) {
    /* A NULL label and a byte that is not valid UTF-8 must not keep the chart from being made. */
    const char* labels[] = {"a", NULL, "\xff"};
    const double values[] = {2, 7, 5};
    char* svg = tarn_create_fast_chart(0, "T<&>", labels, values, 3);
    CHECK(contains(svg, "viewBox=\"0 0 1000 800\""));
    CHECK(contains(svg, ">T&lt;&amp;&gt;</text>"));
    CHECK(contains(svg, "<line x1=\"295\" y1=\"339\" x2=\"700\" y2=\"339\" class=\"grid\"/>"));
    CHECK(contains(svg, ">5.6</text>"));
    tarn_fast_chart_free(svg);
    CHECK(tarn_create_fast_chart(0, NULL, labels, values, 3) == NULL);
    CHECK(tarn_create_fast_chart(0, "t", NULL, values, 3) == NULL);
    CHECK(tarn_create_fast_chart(0, "t", labels, NULL, 3) == NULL);
    /* A count of 0 still gives a chart, even with a negative first argument. */
    svg = tarn_create_fast_chart(-1, "t", labels, values, 0);
    CHECK(contains(svg, "width=\"1600\"") && contains(svg, ">1.0</text>"));
    tarn_string_free_html(svg);
}

static void fast_exporter(void) {
    /* The title ends in a lone UTF-8 lead byte; the page must show U+FFFD (ef bf bd) in its place. */
    FastHtmlExporter* e = tarn_fast_export_create(10, 10, "Fast \xc3");
    CHECK(e != NULL);
    CHECK(tarn_fast_export_create(1, 1, NULL) == NULL);
    const char* labels[] = {"a", "b", "c"};
    const double values[] = {1, 2, 4};
    char* page = tarn_fast_build_html(e, labels, values, 3);
    CHECK(contains(page, "<title>Fast \xef\xbf\xbd</title>"));
    CHECK(contains(page, "<rect x=\"400\" y=\"300\" width=\"400\" height=\"250\" fill=\"#a082d2\"/>"));
    CHECK(contains(page, "{\"l\":[\"a\",\"b\",\"c\"],\"v\":[1.00,2.00,4.00]}"));
    tarn_free_html(page);
    page = tarn_fast_build_html(e, labels, values, 0);
    /* No values give an empty string, not NULL, and it still has to be freed. */
    CHECK(page != NULL && page[0] == '\0');
    tarn_free_html(page);
    CHECK(tarn_fast_build_html(NULL, labels, values, 1) == NULL);
    CHECK(tarn_fast_build_html(e, NULL, values, 1) == NULL);
    tarn_fast_export_destroy(e);
    tarn_fast_export_destroy(NULL);
}

/* Used by both the exporter and the storage test. `hover_data` is an array here, which matters for
   what the storage gives back. */
static const char* VALID_STATE =
    "{\"labels\":[\"a\"],\"values\":[1.5],\"title\":\"t\",\"hover_data\":[{\"k\":\"v\"}],"
    "\"tooltip_bg_color\":[0,0,0,255],\"tooltip_text_color\":[255,255,255,255],\"orientation\":false,"
    "\"sort_mode\":-1,\"current_chart_kind\":2,\"is_3d_mode\":false,\"zoom\":1,\"filter_threshold\":0,"
    "\"visible_elements\":[true],\"limit_value\":10,\"images_base64\":[]}";

/* `dir` must exist and be writable. The first page is kept until the state checks are done, as the
   text later builds are compared with. */
static void html_exporter(const char* dir) {
    HtmlExporter* e = tarn_html_export_create_light(800, 600);
    char* page = tarn_html_export_build(e);
    CHECK(contains(page, "<title>TarnWick</title>"));
    CHECK(contains(page,
                   "window.__TARNWICK_STATE__={\"hover_data\":{},\"labels\":[],\"values\":[],\"visible_count\":0}"));
    char* again = tarn_html_export_build_fast(e);
    CHECK(page != NULL && again != NULL && strcmp(page, again) == 0);
    tarn_free_html(again);

    CHECK(tarn_html_export_set_state_json(e, VALID_STATE));
    CHECK(!tarn_html_export_set_state_json(e, "{\"labels\":[]}"));
    CHECK(!tarn_html_export_set_state_json(e, NULL));
    /* An accepted state does not show in the page: its label "a" and title "t" are absent, and the
       text equals the first build. */
    again = tarn_html_export_build(e);
    CHECK(page != NULL && again != NULL && strcmp(page, again) == 0);
    tarn_free_html(again);
    tarn_free_html(page);

    const char* labels[] = {"a</script>", "b"};
    const double values[] = {1, 2.5};
    tarn_html_export_set_data(e, labels, values, 2);
    tarn_html_export_set_title(e, "<b>x</b>");
    tarn_html_export_set_svg(e, "<svg viewBox=\"0 0 10 10\"><rect data-index=\"0\"/></svg>");
    page = tarn_html_export_build(e);
    CHECK(contains(page, "<title>&lt;b&gt;x&lt;/b&gt;</title>"));
    CHECK(contains(page, "\"labels\":[\"a\\u003c/script>\",\"b\"],\"values\":[1.0,2.5],\"visible_count\":2"));
    CHECK(contains(page, "<rect data-index=\"0\"/></svg></div>"));
    tarn_free_html(page);

    char path[512];
    snprintf(path, sizeof path, "%s/page.html", dir);
    CHECK(tarn_html_export_save(e, path));
    /* Saving the page also writes s.css and s.js next to it. */
    snprintf(path, sizeof path, "%s/s.css", dir);
    CHECK(file_exists(path));
    snprintf(path, sizeof path, "%s/s.js", dir);
    CHECK(file_exists(path));
    /* The directory "missing" was never created, and saving is expected to fail rather than create
       it. */
    snprintf(path, sizeof path, "%s/missing/page.html", dir);
    CHECK(!tarn_html_export_save(e, path));
    /* Relies on the save above having left page.html as a regular file. */
    snprintf(path, sizeof path, "%s/page.html/below.html", dir); /* below a regular file */
    CHECK(!tarn_html_export_save(e, path));
    CHECK(!tarn_html_export_save(e, dir)); /* a directory */
    CHECK(!tarn_html_export_save(e, NULL));
    CHECK(!tarn_html_export_save(NULL, path));

    /* A count of 0 clears the earlier labels and values although both arrays are given. */
    tarn_html_export_set_data(e, labels, values, 0);
    page = tarn_html_export_build(e);
    CHECK(contains(page, "\"labels\":[],\"values\":[],\"visible_count\":0"));
    tarn_free_html(page);
    tarn_html_export_free(e);
    tarn_html_export_free(NULL);
    CHECK(tarn_html_export_create(1, 1, NULL, 0) == NULL);
    e = tarn_html_export_create_dark(1, 1);
    CHECK(e != NULL);
    tarn_html_export_free(e);
    CHECK(tarn_html_export_build(NULL) == NULL);
    /* The setters return nothing to check; the test is that they come back when given no exporter. */
    tarn_html_export_set_title(NULL, "x");
    tarn_html_export_set_svg(NULL, "x");
    tarn_html_export_set_data(NULL, labels, values, 1);
}

static void storage(void) {
    StateStorage* s = tarn_state_storage_create();
    CHECK(tarn_state_storage_load(s, "k") == NULL);
    /* A refused state must leave nothing under its key, as the next load shows. */
    CHECK(!tarn_state_storage_save(s, "k", "{}"));
    CHECK(tarn_state_storage_load(s, "k") == NULL);
    /* The empty string is a key like any other. */
    CHECK(tarn_state_storage_save(s, "", VALID_STATE));
    char* text = tarn_state_storage_load(s, "");
    /* Only labels, values and hover data come back, and the hover array has become an object keyed
       by position: its first entry is under "0". */
    CHECK(text != NULL &&
          strcmp(text, "{\"labels\":[\"a\"],\"values\":[1.5],\"hover_data\":{\"0\":{\"k\":\"v\"}}}") == 0);
    tarn_free_html(text);
    /* Cut-off JSON is refused, and the entry saved before under the same key must still load. */
    CHECK(!tarn_state_storage_save(s, "", "[1,2"));
    text = tarn_state_storage_load(s, "");
    CHECK(text != NULL);
    tarn_free_html(text);
    CHECK(!tarn_state_storage_save(NULL, "k", VALID_STATE));
    CHECK(!tarn_state_storage_save(s, NULL, VALID_STATE));
    CHECK(!tarn_state_storage_save(s, "k", NULL));
    CHECK(tarn_state_storage_load(NULL, "k") == NULL);
    CHECK(tarn_state_storage_load(s, NULL) == NULL);
    tarn_state_storage_free(s);
    tarn_state_storage_free(NULL);
    tarn_free_html(NULL);
}

int main(void) {
    /* An array and not a pointer to a literal, because `mkdtemp` writes the final name over the
       X's. */
    char dir[] = "/tmp/tarn_c_program_XXXXXX";
    /* Exit code 2 tells a failed setup from failed checks, which give 1. */
    if (mkdtemp(dir) == NULL) return 2;
    registries();
    /* Comes after `registries`, whose leftovers its totals include. */
    registries_from_threads();
    fast_chart();
    fast_exporter();
    html_exporter(dir);
    storage();
    char command[600];
    snprintf(command, sizeof command, "rm -rf '%s'", dir);
    /* A cleanup that fails counts as a failure too, so it runs before the total is printed. */
    if (system(command) != 0) ++failures;
    if (failures != 0) fprintf(stderr, "%d checks failed\n", failures);
    return failures == 0 ? 0 : 1;
}
