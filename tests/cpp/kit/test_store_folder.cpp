// The stores' folders: walking into a folder one name at a time without
// following a link, and the rule of a fallback folder that other users may
// share (made 0700, refused unless the user's own).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kit/files/store_file.h"
#include "kit/files/store_folder.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
namespace kit = tarn::kit;

class StoreFolder : public tarn_test::TempFolderTest {
protected:
    // The result is checked with EXPECT because ASSERT returns without a value and cannot stand in
    // a function that returns one. After a failure the caller gets the folder as the call left it.
    kit::Folder open_dir() {
        kit::Folder folder;
        kit::FileFault fault;
        EXPECT_TRUE(kit::open_folder(dir.string(), folder, fault)) << kit::describe(fault);
        return folder;
    }
    // lstat does not follow a link, so the mode is that of the name itself. The mask keeps the
    // set-id and sticky bits too, so a stray one would make a comparison fail.
    unsigned mode_of(const fs::path& p) {
        struct stat info {};
        EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
        return info.st_mode & 07777;
    }
};

TEST_F(StoreFolder, OpensInsideWithoutFollowingLinks) {
    fs::create_directories(dir / "real");
    fs::create_directories(dir / "elsewhere");
    fs::create_directory_symlink(dir / "elsewhere", dir / "link");
    std::ofstream(dir / "file") << "x";
    const kit::Folder root = open_dir();
    struct Case {
        const char* name;
        bool create;
        int error;  // 0: opened
    };
    // A link is refused with and without leave to create, though it leads to a real folder. "none"
    // and "made" differ just in that leave. Names that are empty, hold a slash or are dots give
    // EINVAL before anything is made.
    const Case cases[] = {
        {"real", false, 0},    {"link", false, ELOOP},   {"link", true, ELOOP},  {"file", true, ENOTDIR},
        {"none", false, ENOENT}, {"made", true, 0},      {"a/b", true, EINVAL},  {"", true, EINVAL},
        {".", false, EINVAL},    {"..", true, EINVAL},
    };
    for (const Case& c : cases) {
        kit::Folder inside;
        kit::FileFault fault;
        EXPECT_EQ(kit::open_inside(root, c.name, c.create, 0750, inside, fault), c.error == 0) << c.name;
        // The fault is looked at only for a case that should fail; after a success its content is
        // not part of the promise.
        EXPECT_EQ(c.error == 0 ? 0 : fault.error, c.error) << c.name;
        EXPECT_EQ(inside.is_open(), c.error == 0) << c.name;
    }
    // The umask can be read only by setting it, so it is set to 0 and put back at once. It is
    // shared by the whole process, and a file made in between would get a wider mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The mode asked for loses the bits of the umask, as with mkdir: under 022 it stays 0750,
    // under 077 it becomes 0700.
    EXPECT_EQ(mode_of(dir / "made"), 0750u & ~mask);
    EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    EXPECT_FALSE(fs::exists(dir / "none"));
}

TEST_F(StoreFolder, FallbackFoldersAreMadePrivateAndKeptOpen) {
    // The names are walked in order below dir, each made inside the one before. Both levels have
    // to be 0700, not just the last.
    kit::PrivateFolder got = kit::open_private_folders(dir.string(), {".tarnwick", "canvas"}, true, "canvas store",
                                                       "set HOME to a folder of your own");
    ASSERT_TRUE(got.folder.is_open()) << kit::describe(got.fault);
    EXPECT_EQ(mode_of(dir / ".tarnwick"), 0700u);
    EXPECT_EQ(mode_of(dir / ".tarnwick" / "canvas"), 0700u);
    // The open folder is the store's, wherever its path leads by now.
    fs::rename(dir / ".tarnwick", dir / "moved");
    kit::FileFault fault;
    ASSERT_TRUE(kit::write_file_atomic_at(got.folder.fd(), "index.json", "{}", fault)) << kit::describe(fault);
    EXPECT_TRUE(fs::exists(dir / "moved" / "canvas" / "index.json"));
    // Missing and not to be made: nothing is made, and no error is thrown.
    const kit::PrivateFolder missing =
        kit::open_private_folders(dir.string(), {".tarnwick"}, false, "alias file", "set HOME");
    // A missing folder comes back as a closed folder with ENOENT in the fault, while one that is
    // there but unfit is thrown as a FileError, as the next test shows.
    EXPECT_FALSE(missing.folder.is_open());
    EXPECT_EQ(missing.fault.error, ENOENT);
    EXPECT_FALSE(fs::exists(dir / ".tarnwick"));
}

TEST_F(StoreFolder, FallbackFoldersOfOthersAreRefused) {
    // Each case plants its own unfit folder at the path it is handed, then names the level that
    // should be refused and the reason given for it.
    struct Case {
        const char* label;
        void (*plant)(const fs::path& top);
        std::string refused;  // the folder named, below dir
        std::string why;
    };
    const Case cases[] = {
        {"writable by all",
         [](const fs::path& top) {
             // The mode is set by a separate chmod because the umask would take bits away from a
             // folder at its making, and the message quotes the exact mode.
             fs::create_directories(top / "registry");
             ::chmod(top.c_str(), 0777);
         },
         ".tarnwick", "other users can write to it (mode 0777)"},
        {"inner writable by the group",
         [](const fs::path& top) {
             // The outer folder passes at 0700, so the refusal has to come from a check of the
             // inner one: each level is judged, not just the first.
             fs::create_directories(top / "registry");
             ::chmod(top.c_str(), 0700);
             ::chmod((top / "registry").c_str(), 0770);
         },
         ".tarnwick/registry", "other users can write to it (mode 0770)"},
        {"a link",
         [](const fs::path& top) {
             // What the link leads to has a "registry" folder of its own, so a walk that followed
             // the link would find what it needs. The link alone is the reason to refuse.
             fs::create_directories(top.parent_path() / "elsewhere" / "registry");
             fs::create_directory_symlink(top.parent_path() / "elsewhere", top);
         },
         ".tarnwick", "it is a symbolic link"},
        {"a file", [](const fs::path& top) { std::ofstream(top) << "x"; }, ".tarnwick", "it is not a folder"},
        {"another user's",
         [](const fs::path& top) {
             // 0755 gives other users no right to write, so the owner is the one thing left to
             // object to.
             fs::create_directories(top / "registry");
             ::chmod(top.c_str(), 0755);
             if (::chown(top.c_str(), 65534, 65534) != 0) ADD_FAILURE() << "chown";
         },
         ".tarnwick", "it belongs to user 65534"},
    };
    for (const Case& c : cases) {
        if (std::string(c.label) == "another user's" && ::geteuid() != 0) continue;  // needs root to give it away
        // The cases share one path, so each starts with it cleared. Removing a link leaves its
        // target, hence the second call. The error code form does not throw.
        std::error_code ec;
        fs::remove_all(dir / ".tarnwick", ec);
        fs::remove_all(dir / "elsewhere", ec);
        c.plant(dir / ".tarnwick");
        try {
            kit::open_private_folders(dir.string(), {".tarnwick", "registry"}, true, "model registry",
                                      "set HOME or TARNWICK_REGISTRY_DIR to a folder of your own");
            ADD_FAILURE() << c.label << ": not refused";
        } catch (const kit::FileError& e) {
            // The whole message is compared: what the folder is for, the path of the level at
            // fault, the reason and the advice handed in. The second case names
            // '.tarnwick/registry' below dir and ends its reason with (mode 0770).
            EXPECT_EQ(std::string(e.what()), "refusing the model registry folder '" + (dir / c.refused).string() +
                                                 "': " + c.why +
                                                 "; set HOME or TARNWICK_REGISTRY_DIR to a folder of your own")
                << c.label;
        }
    }
}

// An empty or relative home would put the stores in the working folder: it
// counts as unset, so the stores fall back to their checked folders.
TEST(StoreHome, UserProfileThenHomeEachOnlyWhenAbsoluteAndUtf8) {
    const char* profile = std::getenv("USERPROFILE");
    const char* home = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate what getenv returned. An
    // unset variable is saved as an empty text too, so the pointers are still needed below, for
    // their null test alone.
    const std::string saved_profile = profile ? profile : "", saved_home = home ? home : "";
    struct Case {
        const char* profile;  // null: unset
        const char* home;
        std::optional<std::string> expected;
    };
    // USERPROFILE wins when both will do. A value that is empty, relative or not UTF-8 is passed
    // over rather than ending the search, so "\xff" with "/h" gives "/h"; with no value left the
    // answer is nullopt.
    const Case cases[] = {
        {"/p", "/h", "/p"}, {nullptr, "/h", "/h"}, {"\xff", "/h", "/h"},
        {"", "/h", "/h"},   {nullptr, nullptr, std::nullopt}, {nullptr, "\xfe", std::nullopt},
        {"", "", std::nullopt}, {"rel", ".", std::nullopt}, {nullptr, "rel/home", std::nullopt},
        {"./p", "/h", "/h"},
    };
    for (const Case& c : cases) {
        c.profile ? ::setenv("USERPROFILE", c.profile, 1) : ::unsetenv("USERPROFILE");
        c.home ? ::setenv("HOME", c.home, 1) : ::unsetenv("HOME");
        // A null pointer must not be streamed as text, so an unset variable is shown as "-".
        EXPECT_EQ(kit::store_home(), c.expected) << (c.profile ? c.profile : "-") << " " << (c.home ? c.home : "-");
    }
    // The environment belongs to the whole process, so later tests would see the last case's
    // values if these were not put back, unset ones included.
    profile ? ::setenv("USERPROFILE", saved_profile.c_str(), 1) : ::unsetenv("USERPROFILE");
    home ? ::setenv("HOME", saved_home.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
