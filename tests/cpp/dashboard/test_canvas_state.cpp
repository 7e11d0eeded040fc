// The saved state of a canvas: its document, reading it back with every
// fault placed, the refusal of numbers JSON cannot hold, and the files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/plot/dashboard/canvas_index.h"
#include "services/plot/dashboard/canvas_persistence.h"
#include "services/plot/dashboard/canvas_pins.h"

namespace {

using namespace tarn::dashboard;
namespace fs = std::filesystem;
namespace json = tarn::kit::json;

// An empty result means the text was read. Otherwise it is the bare reason without line and
// column, for tests where the place does not matter.
std::string reason_of(std::string_view text) {
    Canvas c;
    json::Error e;
    if (state_from_text(text, c, e)) return "";
    return e.message;
}

Canvas rich_canvas() {
    // The values are chosen to be awkward to write: fractions and exponents, quotes and a
    // backslash in a name, a closing script tag, and a pin name that contains the key separator.
    // Other tests rely on the order: charts at 0 and 1, the circle at 2, the polygon at 3.
    Canvas c = Canvas::make(1600, 1000, "#123456");
    c.place_internal("<svg width=\"800\" height=\"600\" data-tw=\"1,2,3,4\"></svg>", "hex", "g", 10, 20, 400, 300, 15,
                     0.5, "chart");
    c.place_internal("<svg></svg>", "", "", 0, 0, 100, 100, 0, 1, "");
    register_native_pin(c, 0, "p::q", 1, 2);
    El::Circle dot;
    dot.name = "dot";
    dot.cx = 0.1;
    // Points at the tip that is appended near the end of this function.
    dot.tip_idx = 0;
    c.append(dot);
    El::Polygon poly;
    poly.pts = {{1, 2}, {3e-7, -4e20}};
    c.append(poly);
    c.groups["g"] = {"chart", "dot", "\"odd\" \\ name"};
    c.custom_css.emplace_back("dot", "opacity:.5");
    c.custom_js.push_back("console.log('</script>')");
    c.slots["s"] = {1, 2, 3, 4};
    tarn::hover::HoverSlot tip;
    tip.title = "T";
    tip.kv = {{"k", "v"}};
    tip.html = "<b>x</b>";
    c.tips.push_back(tip);
    return c;
}

// The twelve keys have a fixed order, the same one the array form relies on, and empty lists and
// maps stay on one line.
TEST(DashboardCanvasState, AnEmptyCanvasIsFourteenLines) {
    EXPECT_EQ(to_json(Canvas::make(800, 600, "#0a0a0f")),
              "{\n  \"version\": 1,\n  \"width\": 800,\n  \"height\": 600,\n  \"background\": \"#0a0a0f\",\n"
              "  \"elements\": [],\n  \"pins\": {},\n  \"names\": {},\n  \"groups\": {},\n  \"custom_css\": [],\n"
              "  \"custom_js\": [],\n  \"slots\": {},\n  \"tips\": []\n}");
}

TEST(DashboardCanvasState, EveryFieldReadsBack) {
    const Canvas c = rich_canvas();
    const std::string text = to_json(c);
    Canvas back;
    json::Error e;
    ASSERT_TRUE(state_from_text(text, back, e)) << e.text();
    EXPECT_EQ(back.width, c.width);
    EXPECT_EQ(back.background, c.background);
    // Compared with ==, so numbers such as 0.1 and 3e-7 must be written with enough digits to come
    // back as the same double.
    EXPECT_TRUE(back.elements == c.elements);
    EXPECT_EQ(back.pins, c.pins);
    EXPECT_EQ(back.names, c.names);
    EXPECT_EQ(back.groups, c.groups);
    EXPECT_EQ(back.custom_css, c.custom_css);
    EXPECT_EQ(back.custom_js, c.custom_js);
    EXPECT_EQ(back.slots, c.slots);
    EXPECT_EQ(back.tips, c.tips);
    // The placement records are rebuilt with the charts' references.
    ASSERT_EQ(back.placed.size(), 2u);
    // The document has no key for placement records, so reading has to derive them from the chart
    // elements. The plot frame comes back from the data-tw attribute in the first chart's page.
    EXPECT_EQ(back.placed[1].element, 1u);
    EXPECT_EQ(back.placed[0].rotation, 15.0);
    EXPECT_EQ(back.placed[0].frame.frame, (std::array<double, 4>{1, 2, 3, 4}));
    // Registering stores nothing for an unknown reference, so finding this pin proves that chart 1
    // is known again.
    register_native_pin(back, 1, "new", 0, 0);
    EXPECT_TRUE(pin_xy(back, 1, "new"));
    // An absent card field is written as null and reads back absent.
    EXPECT_NE(text.find("\"avatar\": null"), std::string::npos);
    EXPECT_FALSE(back.tips[0].avatar);
}

// Slots and tips may be left out, and unknown keys are skipped with whatever they contain. The
// array form gives the fields by position: ten entries suffice, nine are too few, and a thirteenth
// counts as trailing text.
TEST(DashboardCanvasState, OptionalKeysUnknownKeysAndTheArrayForm) {
    EXPECT_EQ(reason_of(R"({"version": 1, "width": 2, "height": 3, "background": "", "elements": [], "pins": {},
        "names": {}, "groups": {}, "custom_css": [], "custom_js": [], "theme": {"any": [1]}})"),
              "");
    EXPECT_EQ(reason_of(R"([1, 2, 3, "", [], {}, {}, {}, [], []])"), "");
    EXPECT_EQ(reason_of(R"([1, 2, 3, "", [], {}, {}, {}, [], [], {}, [], 9])"), "trailing characters");
    EXPECT_EQ(reason_of(R"([1, 2, 3, "", [], {}, {}, {}, []])"),
              "invalid length 9, expected struct CanvasState with 12 elements");
    Canvas c;
    json::Error e;
    // White space after the document is accepted, unlike other characters.
    EXPECT_TRUE(state_from_text(to_json(Canvas::make(1, 1, "")) + "\n\n\r\t ", c, e));
}

// A document and the complete error text expected for it, place included.
struct StateFault {
    const char* text;
    const char* fault;
};

class DashboardStateFaults : public ::testing::TestWithParam<StateFault> {};

TEST_P(DashboardStateFaults, NameReasonAndPlace) {
    // The canvas starts with a recognisable background, so that a reader writing into it before
    // failing would be noticed.
    Canvas c = Canvas::make(5, 5, "keep");
    json::Error e;
    EXPECT_FALSE(state_from_text(GetParam().text, c, e));
    EXPECT_EQ(e.text(), GetParam().fault);
    EXPECT_EQ(c.background, "keep");  // nothing of a partial read is kept
}

// Places count from 1 and name the last character read. In {"width": -1} that is the digit in
// column 12, and a missing field is noticed at the closing brace. 4294967296 is one more than a
// u32 can hold.
INSTANTIATE_TEST_SUITE_P(
    Documents, DashboardStateFaults,
    ::testing::Values(
        StateFault{R"({"version": 1, "width": 2, "height": 3, "background": "", "elements": [], "pins": {},
"groups": {}, "custom_css": [], "custom_js": []})",
                   "missing field `names` at line 2 column 48"},
        StateFault{R"({"pins": {}, "pins": {}})", "duplicate field `pins` at line 1 column 20"},
        StateFault{R"([1,2,3,"",[],{},{},{},[],[]] 5)", "trailing characters at line 1 column 30"},
        StateFault{"7", "invalid type: integer `7`, expected struct CanvasState at line 1 column 1"},
        StateFault{R"({"width": -1})", "invalid value: integer `-1`, expected u32 at line 1 column 12"},
        StateFault{R"({"width": 4294967296})", "invalid value: integer `4294967296`, expected u32 at line 1 column 20"},
        StateFault{R"({"pins": {"0::a": [1, null]}})", "invalid type: null, expected f64 at line 1 column 26"},
        StateFault{R"({"pins": {"0::a": [1]}})", "invalid length 1, expected a tuple of size 2 at line 1 column 21"},
        StateFault{R"({"slots": {"a": [1, 2, 3]}})", "invalid length 3, expected a tuple of size 4 at line 1 column 25"},
        StateFault{R"({"names": {"a": 1.5}})", "invalid type: floating point `1.5`, expected usize at line 1 column 19"},
        StateFault{R"({"custom_css": [["a"]]})", "invalid length 1, expected a tuple of size 2 at line 1 column 21"},
        StateFault{R"({"tips": [{"kv": []}]})", "missing field `title` at line 1 column 20"},
        StateFault{"", "EOF while parsing a value at line 1 column 0"},
        StateFault{R"({"elements": [{"Circle": {}}]})", "missing field `cx` at line 1 column 27"}));

TEST(DashboardCanvasState, DeepNestingIsRefused) {
    // The outer object counts as a level: with 127 arrays the depth is 128 and is refused. With
    // 126 it is 127 and is read, so the only fault left is the missing first field.
    const std::string deep = "{\"x\": " + std::string(127, '[') + std::string(127, ']') + "}";
    EXPECT_EQ(reason_of(deep), "recursion limit exceeded");
    const std::string fits = "{\"x\": " + std::string(126, '[') + std::string(126, ']') + "}";
    EXPECT_EQ(reason_of(fits), "missing field `version`");
}

TEST(DashboardCanvasState, NumbersJsonCannotHoldAreRefusedWithTheirPlace) {
    // The functions are plain pointers, which works because the lambdas capture nothing. Point
    // numbers in the expected places count from 0, so "point 1" is the polygon's second point.
    struct Case {
        void (*spoil)(Canvas&);
        const char* place;
    };
    const Case cases[] = {
        {[](Canvas& c) { c.elements[2].as<El::Circle>()->cx = NAN; }, "element 2 (Circle) field `cx`"},
        {[](Canvas& c) { c.elements[3].as<El::Polygon>()->pts[1].y = INFINITY; }, "element 3 (Polygon) field `pts` point 1"},
        {[](Canvas& c) { c.pins["0::p::q"].x = -INFINITY; }, "pin '0::p::q'"},
        {[](Canvas& c) { c.slots["s"][3] = NAN; }, "slot 's'"},
    };
    for (const Case& k : cases) {
        // A new canvas for each case, so the place found can only be the number spoiled here.
        Canvas c = rich_canvas();
        k.spoil(c);
        ASSERT_EQ(find_non_finite(c), k.place);
        try {
            // Writing has to throw instead of returning text, and its message must name the same
            // place as the search above.
            to_json(c);
            ADD_FAILURE() << k.place;
        } catch (const CanvasError& e) {
            EXPECT_EQ(e.kind, CanvasError::Kind::Value);
            EXPECT_NE(std::string(e.what()).find(k.place), std::string::npos);
        }
    }
}

class DashboardCanvasFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name give each test a folder of its own. It is removed before use as
        // well, since process ids recur and an aborted run may have left files.
        dir = fs::temp_directory_path() / ("tw_state_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

// Runs f and returns the kind of its error. The folder is passed along because a plain function
// pointer cannot capture it. When nothing is thrown the test is marked failed, and Key is
// returned, a kind that none of the callers here expects.
CanvasError::Kind fault_kind(void (*f)(const fs::path&), const fs::path& dir, std::string* message = nullptr) {
    try {
        f(dir);
    } catch (const CanvasError& e) {
        if (message) *message = e.what();
        return e.kind;
    }
    ADD_FAILURE() << "no fault";
    return CanvasError::Kind::Key;
}

TEST_F(DashboardCanvasFiles, SaveCreatesFoldersAndReplacesWholeFiles) {
    const std::string path = (dir / "a" / "b" / "c.json").string();
    // Neither "a" nor "b" exists yet, so saving has to create both.
    save(rich_canvas(), path);
    ::chmod(path.c_str(), 0600);
    save(Canvas::make(3, 4, "x"), path);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);  // the file keeps its permissions
    const Canvas back = canvas_load(path);
    EXPECT_EQ(back.width, 3u);
    EXPECT_TRUE(back.elements.empty());
    // One entry in the folder means that saving twice left no helper file beside the result.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "a" / "b"), fs::directory_iterator{}), 1);
}

TEST_F(DashboardCanvasFiles, FailuresNameThePath) {
    std::string message;
    // A regular file stands where the path needs a folder, so creating the directory fails with
    // the system's own reason.
    std::ofstream(dir / "plain") << "x";
    EXPECT_EQ(fault_kind([](const fs::path& d) { save(Canvas{}, (d / "plain" / "c.json").string()); }, dir, &message),
              CanvasError::Kind::Io);
    EXPECT_EQ(message, "cannot create directory for '" + (dir / "plain" / "c.json").string() + "': Not a directory");
    EXPECT_EQ(fault_kind([](const fs::path& d) { canvas_load((d / "none.json").string()); }, dir, &message),
              CanvasError::Kind::Io);
    EXPECT_EQ(message, "cannot read '" + (dir / "none.json").string() + "': No such file or directory");
    // The system would end the path at the zero byte and write c.json. It counts as a wrong value,
    // not a file error, and the next check shows that nothing was written.
    EXPECT_EQ(fault_kind([](const fs::path& d) { save(Canvas{}, (d / "c.json").string() + std::string(1, '\0')); }, dir),
              CanvasError::Kind::Value);
    EXPECT_FALSE(fs::exists(dir / "c.json"));
    {
        std::ofstream bad(dir / "latin1.json");
        // The byte e9 starts a longer UTF-8 sequence, but a quote follows it. Such a file is an Io
        // error, while readable text with broken JSON is a Value error.
        bad << "{\"background\": \"\xe9\"}";
    }
    EXPECT_EQ(fault_kind([](const fs::path& d) { canvas_load((d / "latin1.json").string()); }, dir, &message),
              CanvasError::Kind::Io);
    EXPECT_NE(message.find("valid UTF-8"), std::string::npos);
    std::ofstream(dir / "broken.json") << "{\"version\": 1,";
    EXPECT_EQ(fault_kind([](const fs::path& d) { canvas_load((d / "broken.json").string()); }, dir, &message),
              CanvasError::Kind::Value);
    // The text ends after the comma, its fourteenth character. The path is not part of this
    // message.
    EXPECT_EQ(message, "EOF while parsing an object at line 1 column 14");
}

TEST_F(DashboardCanvasFiles, OversizedFilesAreRefusedBeforeReading) {
    const fs::path big = dir / "big.json";
    std::ofstream(big) << "{}";
    // One byte above the limit, the smallest size that has to be refused.
    fs::resize_file(big, MAX_STATE_BYTES + 1);  // sparse: no disk space used
    std::string message;
    EXPECT_EQ(fault_kind([](const fs::path& d) { canvas_load((d / "big.json").string()); }, dir, &message),
              CanvasError::Kind::Io);
    EXPECT_NE(message.find("larger than the limit of 1 GiB"), std::string::npos) << message;
}

TEST_F(DashboardCanvasFiles, NamedStoreRefusesNamesLeadingOutOfIt) {
    const char* old_profile = std::getenv("USERPROFILE");
    // Copied because the pointer from getenv may no longer be valid once the variable is set.
    const std::string saved = old_profile ? old_profile : "";
    ::setenv("USERPROFILE", dir.c_str(), 1);
    // The store is found through USERPROFILE, so with the changed variable everything below
    // happens inside the test's folder.
    const fs::path store = dir / ".tarnwick" / "canvas";
    EXPECT_EQ(tarnwick_home_dir(), store.string());
    fs::create_directories(store);
    fs::create_directories(dir / "outside");
    fs::create_symlink(dir / "outside", store / "link");
    // Each name fails for its own reason: an absolute path, parent steps at the start or in the
    // middle, "index", which would overwrite the store's own index.json, a zero byte, and a link
    // that leads to another folder.
    for (const std::string& name : std::vector<std::string>{"/abs", "../up", "a/../../b", "index", std::string("n\0ul", 4), "link/x"}) {
        try {
            save_named(Canvas{}, name);
            ADD_FAILURE() << name;
        } catch (const CanvasError& e) {
            EXPECT_EQ(e.kind, CanvasError::Kind::Value) << name;
            // what() is read as a C string and ends at a zero byte, so only the part of the name
            // before it can be looked for.
            EXPECT_NE(std::string(e.what()).find(name.substr(0, name.find('\0'))), std::string::npos) << e.what();
        }
    }
    EXPECT_FALSE(fs::exists(store / "index.json"));
    EXPECT_TRUE(fs::is_empty(dir / "outside"));
    // A slash in the name makes a subfolder, and the extension is added by the store.
    const std::string path = save_named(rich_canvas(), "team/q3");
    EXPECT_EQ(path, (store / "team" / "q3.json").string());
    EXPECT_EQ(load_named("team/q3").groups.size(), 1u);
    // Saving also enters the canvas in the index. A count of 1 shows that the refused names left
    // no entries.
    EXPECT_EQ(canvas_index::load_index().canvases.size(), 1u);
    // The environment belongs to the whole process, so later tests need the old value back, or no
    // value if there was none.
    if (old_profile) ::setenv("USERPROFILE", saved.c_str(), 1);
    else ::unsetenv("USERPROFILE");
}

}  // namespace
