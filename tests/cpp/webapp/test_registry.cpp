#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "services/plot/html/media_overlay.h"
#include "webapp/components.h"
#include "webapp/registry.h"

namespace w = tarn::webapp;

namespace {

// A handler that records its arguments and answers with a function of them.
struct FakeHandler : w::Handler {
    std::function<std::optional<std::string>(std::span<const w::HandlerArg>)> answer;
    std::vector<std::vector<w::HandlerArg>> calls;
    bool files_open_during_call = true;

    std::optional<std::string> call(std::string_view, std::span<const w::HandlerArg> args) override {
        calls.emplace_back(args.begin(), args.end());
        files_open_during_call = tarn::media_overlay::local_files_open();
        return answer(args);
    }
};

std::shared_ptr<FakeHandler> handler(std::optional<std::string> html) {
    auto h = std::make_shared<FakeHandler>();
    h->answer = [html](std::span<const w::HandlerArg>) { return html; };
    return h;
}

struct App {
    std::shared_ptr<w::SharedApp> shared = std::make_shared<w::SharedApp>("Sales");
    w::AppDispatcher dispatcher{shared};
    w::AppState& state() { return shared->state; }
};

TEST(WebappRegistry, DeclaringPagesAndComponents) {
    App app;
    w::add_component(*app.shared, "b", "<button>1</button>", "", w::ComponentKind::Text);
    w::add_component(*app.shared, "b", "<button>2</button>", "", w::ComponentKind::Text);
    w::add_chart(*app.shared, "c", "one");
    w::add_chart(*app.shared, "c", "two");
    EXPECT_EQ(app.state().pages["/"].components, (std::vector<std::string>{"b", "b", "c"}));
    EXPECT_EQ(app.shared->html.get("b"), "<button>2</button>");
    EXPECT_EQ(app.shared->html.get("c"), "two");

    w::set_page(app.state(), "/a", std::nullopt);
    EXPECT_EQ(app.state().pages["/a"].title, "Sales");
    w::set_page(app.state(), "/a", "A");
    w::set_page(app.state(), "/a", std::nullopt);
    EXPECT_EQ(app.state().pages["/a"].title, "A");
    EXPECT_EQ(app.state().current_page, "/a");
    w::set_page(app.state(), "/", "Root");
    EXPECT_EQ(app.state().pages.size(), 2u);
    EXPECT_EQ(app.state().pages["/"].title, "Root");
}

TEST(WebappRegistry, RenderedPage) {
    App app;
    w::add_chart(*app.shared, "c", "<p>x</p>");
    app.state().pages["/"].components.push_back("ghost");  // listed, never given HTML
    const std::optional<std::string> page = w::render_page(*app.shared, "/");
    ASSERT_TRUE(page);
    EXPECT_TRUE(
        page->starts_with("<!doctype html><html><head><meta charset=\"utf-8\"><title>Sales</title>"
                          "<style>html:root,html>body{overflow:auto}body{flex-wrap:wrap;align-items:flex-start}body>div{max-width:100%}</style></head><body>"
                          "<div id=\"c-wrap\" role=\"status\" aria-live=\"polite\" aria-atomic=\"true\"><p>x</p>"
                          "</div><div id=\"ghost-wrap\" role=\"status\" aria-live=\"polite\" "
                          "aria-atomic=\"true\"></div><script>(function () {\n"));
    EXPECT_TRUE(page->ends_with("})();</script></body></html>"));
    const std::size_t script = page->find("<script>") + 8;
    EXPECT_EQ(page->find("</script>") - script, 1003u);
    EXPECT_FALSE(w::render_page(*app.shared, "/missing"));
    EXPECT_FALSE(w::render_page(*app.shared, "/ws?x"));
}

// The title and the ids are the caller's texts: they show as written and can
// end neither the title element nor the wrapper's attribute.
TEST(WebappRegistry, TitlesAndIdsAreWrittenAsText) {
    App app;
    w::set_page(app.state(), "/", "</title><script>alert(1)</script> & co");
    w::add_chart(*app.shared, "\"><img src=x onerror=alert(1)>", "<b>kept</b>");
    const std::optional<std::string> page = w::render_page(*app.shared, "/");
    ASSERT_TRUE(page);
    EXPECT_TRUE(
        page->starts_with("<!doctype html><html><head><meta charset=\"utf-8\"><title>"
                          "&lt;/title&gt;&lt;script&gt;alert(1)&lt;/script&gt; &amp; co</title>"
                          "<style>html:root,html>body{overflow:auto}body{flex-wrap:wrap;align-items:flex-start}body>div{max-width:100%}</style></head><body>"
                          "<div id=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt;-wrap\" role=\"status\""));
    EXPECT_NE(page->find("aria-atomic=\"true\"><b>kept</b></div>"), std::string::npos);  // the HTML as given
}

TEST(WebappRegistry, UpdateMessage) {
    EXPECT_EQ(w::update_message("c", "<b a=\"1\">\\é\n</b>"),
              "{\"html\":\"<b a=\\\"1\\\">\\\\é\\n</b>\",\"id\":\"c-wrap\",\"type\":\"update\"}");
}

TEST(WebappRegistry, InputArguments) {
    using K = w::ComponentKind;
    EXPECT_EQ(w::input_argument(K::Slider, "2.5"), w::HandlerArg(2.5));
    EXPECT_EQ(w::input_argument(K::Slider, "1e3"), w::HandlerArg(1000.0));
    EXPECT_EQ(w::input_argument(K::Slider, "ten"), w::HandlerArg(0.0));
    EXPECT_EQ(w::input_argument(K::Slider, " 1"), w::HandlerArg(0.0));
    EXPECT_EQ(w::input_argument(K::Checkbox, "true"), w::HandlerArg(true));
    EXPECT_EQ(w::input_argument(K::Checkbox, "True"), w::HandlerArg(false));
    EXPECT_EQ(w::input_argument(K::Text, "x"), w::HandlerArg(std::string("x")));
    EXPECT_EQ(w::input_argument(std::nullopt, "1"), w::HandlerArg(std::string("1")));
}

TEST(WebappRegistry, EventsRunTheCallbacksOfTheirIdForTheirSessionOnly) {
    App app;
    w::add_component(*app.shared, "s", "", "0", w::ComponentKind::Slider);
    w::add_component(*app.shared, "t", "", "init", w::ComponentKind::Text);
    auto first = std::make_shared<FakeHandler>();
    first->answer = [](std::span<const w::HandlerArg> args) {
        return std::get<std::string>(args[1]) + "@" + std::to_string(std::get<double>(args[0]));
    };
    app.state().callbacks.push_back({{"s", "t", "nothing"}, "out", first});
    app.state().callbacks.push_back({{"s"}, "out", handler("second")});

    const w::SessionStart one = app.dispatcher.open_session();
    const w::SessionStart two = app.dispatcher.open_session();
    EXPECT_EQ(one.number, 1u);
    EXPECT_EQ(two.number, 2u);

    std::vector<std::string> updates =
        app.dispatcher.on_event(one.number, R"({"type":"event","id":"t","value":"mine"})");
    EXPECT_EQ(updates, std::vector<std::string>{w::update_message("out", "mine@0.000000")});
    updates = app.dispatcher.on_event(one.number, R"({"id":"s","value":"4"})");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0], w::update_message("out", "mine@4.000000"));
    EXPECT_EQ(updates[1], w::update_message("out", "second"));
    EXPECT_EQ(app.shared->html.get("out"), "second");          // the later output is kept
    EXPECT_EQ(std::get<std::string>(first->calls[0][2]), "");  // no value anywhere: the empty text
    EXPECT_FALSE(first->files_open_during_call);

    // The other session sees its own values, else the initial ones.
    updates = app.dispatcher.on_event(two.number, R"({"id":"s","value":"oops"})");
    EXPECT_EQ(updates[0], w::update_message("out", "init@0.000000"));
}

TEST(WebappRegistry, OnlyValuesSomeCallbackReadsAreKept) {
    App app;
    app.state().callbacks.push_back({{"a"}, "out", handler(std::nullopt)});
    for (const char* message : {R"({"id":"zzz","value":"1"})", "[1,2]", "5", R"({"value":"x"})", R"({"id":"a"})"})
        app.dispatcher.on_event(7, message);
    ASSERT_EQ(app.state().sessions.size(), 1u);
    EXPECT_EQ(app.state().sessions[7].size(), 1u);
    EXPECT_EQ(app.state().sessions[7]["a"], "");  // no string value: the empty text
    app.dispatcher.close_session(7);
    EXPECT_TRUE(app.state().sessions.empty());
}

TEST(WebappRegistry, EventsWithoutJsonOrAnswerGiveNothing) {
    App app;
    auto none = handler(std::nullopt);
    app.state().callbacks.push_back({{""}, "out", none});
    EXPECT_TRUE(app.dispatcher.on_event(1, "not json").empty());
    EXPECT_TRUE(app.dispatcher.on_event(1, std::string(1'000'000, '[')).empty());
    EXPECT_TRUE(none->calls.empty());
    EXPECT_TRUE(app.dispatcher.on_event(1, "[]").empty());  // the empty id, which a callback lists
    EXPECT_EQ(none->calls.size(), 1u);
    EXPECT_FALSE(app.shared->html.get("out"));
}

TEST(WebappRegistry, TicksPushToEverySubscriber) {
    App app;
    app.state().timers.push_back({"clock", handler("<b>12:00</b>"), 0.0});
    app.dispatcher.tick_timer(0);  // no subscriber: recorded, not sent
    EXPECT_EQ(app.shared->html.get("clock"), "<b>12:00</b>");
    const std::uint64_t sub = app.shared->channel.subscribe();
    app.dispatcher.tick_timer(0);
    app.dispatcher.tick_timer(5);  // no such timer
    w::UpdateChannel::Item item = app.shared->channel.next(sub);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->substr(2), w::update_message("clock", "<b>12:00</b>"));
    EXPECT_FALSE(app.shared->channel.next(sub));
}

// Readers of a page that has not changed share one copy of it.
TEST(WebappRegistry, ReadersShareAnUnchangedPage) {
    App app;
    w::add_chart(*app.shared, "c", "<p>x</p>");
    const std::shared_ptr<const std::string> first = app.dispatcher.page_html("/");
    ASSERT_TRUE(first);
    EXPECT_EQ(app.dispatcher.page_html("/").get(), first.get());
    w::add_chart(*app.shared, "c", "<p>y</p>");
    const std::shared_ptr<const std::string> changed = app.dispatcher.page_html("/");
    ASSERT_TRUE(changed);
    EXPECT_NE(changed.get(), first.get());
    EXPECT_NE(changed->find("<p>y</p>"), std::string::npos);
    EXPECT_NE(first->find("<p>x</p>"), std::string::npos);  // a reader of the old page keeps it whole
    EXPECT_FALSE(app.dispatcher.page_html("/missing"));
}

TEST(WebappRegistry, PoisonedStateLock) {
    App app;
    app.state().callbacks.push_back({{"a"}, "out", handler("x")});
    app.shared->lock.poisoned = true;
    EXPECT_FALSE(app.dispatcher.page_html("/"));
    EXPECT_EQ(app.dispatcher.open_session().number, 0u);
    EXPECT_FALSE(app.dispatcher.open_session().receives_updates);
    EXPECT_TRUE(app.dispatcher.on_event(1, R"({"id":"a"})").empty());
}

// A reader that falls behind gets the newest state of each component it
// missed, in the order they were last sent; the channel holds one frame per
// component however far it lags, and none once every reader has read it.
TEST(WebappChannel, ALaggingReaderGetsTheNewestStateOfEachComponent) {
    w::UpdateChannel channel;
    EXPECT_FALSE(channel.send("a", "nobody listens"));
    const std::uint64_t slow = channel.subscribe();
    const std::uint64_t quick = channel.subscribe();
    int woken = 0;
    EXPECT_TRUE(channel.wait(slow, [&] { ++woken; }));
    for (int i = 0; i < 100; ++i) channel.send(i % 3 == 0 ? "a" : i % 3 == 1 ? "b" : "c", std::to_string(i));
    channel.send("a", "last a");
    EXPECT_EQ(woken, 1);  // once
    EXPECT_EQ(channel.items(), 3u);
    std::vector<std::string> read;
    while (w::UpdateChannel::Item item = channel.next(slow)) read.push_back(item->substr(2));
    EXPECT_EQ(read, (std::vector<std::string>{"97", "98", "last a"}));
    EXPECT_FALSE(channel.wait(quick, [&] { ++woken; }));  // items are there already
    EXPECT_TRUE(channel.wait(slow, [&] { ++woken; }));
    while (channel.next(quick)) {
    }
    channel.send("b", "new b");  // every reader had read the others: they go
    EXPECT_EQ(channel.items(), 1u);
    EXPECT_EQ(woken, 2);
    channel.unsubscribe(slow);
    channel.unsubscribe(quick);
    EXPECT_EQ(channel.receivers(), 0u);
    EXPECT_EQ(channel.items(), 0u);
}

// The item readers are writing, once a newer state replaced it, is named to
// those writers, each with its share: their writes alone keep it alive.
TEST(WebappChannel, AReplacedItemInWriteIsNamedToItsWriter) {
    w::UpdateChannel channel;
    using Heard = std::vector<std::pair<std::size_t, std::size_t>>;  // (the item's size, the share)
    Heard heard[3];
    std::uint64_t tokens[3];
    for (Heard& h : heard)
        tokens[&h - heard] = channel.subscribe([&h](const w::UpdateChannel::Item& item, std::size_t share) {
            h.emplace_back(item->size(), share);
        });
    const std::uint64_t late = channel.subscribe();  // reads nothing yet: the channel keeps a1
    const std::string a1(998, 'x');  // a frame of 1,002 bytes
    channel.send("a", a1);
    for (std::uint64_t t : tokens) ASSERT_TRUE(channel.next(t));
    channel.written(tokens[2]);
    channel.send("b", "b1");  // another component: a1 stays the newest of its own
    EXPECT_TRUE(heard[0].empty());
    channel.send("a", "a2");
    // The two writers still writing a1 share its bytes; the third is done.
    EXPECT_EQ(heard[0], (Heard{{1002, 501}}));
    EXPECT_EQ(heard[1], (Heard{{1002, 501}}));
    EXPECT_TRUE(heard[2].empty());
    // Once every reader has read an item the channel lets it go too.
    ASSERT_TRUE(channel.next(tokens[2]));  // b1, into a write
    for (std::uint64_t t : {tokens[0], tokens[1], late})
        while (channel.next(t)) channel.written(t);
    channel.send("c", "c1");
    EXPECT_EQ(heard[2], (Heard{{4, 4}}));
}

TEST(WebappLocalFiles, ClosedScopesNest) {
    EXPECT_TRUE(tarn::media_overlay::local_files_open());
    {
        tarn::media_overlay::LocalFilesClosed a;
        { tarn::media_overlay::LocalFilesClosed b; }
        EXPECT_FALSE(tarn::media_overlay::local_files_open());
        EXPECT_EQ(tarn::media_overlay::resolve_src("image", "/etc/hostname"), "/etc/hostname");
    }
    EXPECT_TRUE(tarn::media_overlay::local_files_open());
}

}  // namespace
