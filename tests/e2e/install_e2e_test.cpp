// make install as a sysop runs it: the programs, the share directory, and a SCRIVLET.CFG beside
// the program naming the installed share directory, so that the door finds its help screens from
// whatever directory a BBS starts it in. A configuration already there is the sysop's and stays.

#include "tests/e2e/harness/door_node.h"
#include "tests/e2e/harness/door_session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace std::chrono_literals;

namespace {

// cmake --install of this build tree; the output goes to a file in the directory given.
int install(const std::string& prefix, const std::string& output, const std::string& destdir = "")
{
    const std::string command = (destdir.empty() ? "" : "DESTDIR='" + destdir + "' ") + "'" +
                                SCRIV_CMAKE + "' --install '" + SCRIV_BINARY_DIR + "' --prefix '" +
                                prefix + "' > '" + output + "' 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string directory_in(const std::string& config)
{
    return config.substr(0, config.find('\0'));
}

} // namespace

TEST(InstallEndToEnd, ConfigurationBesideTheProgramNamesTheShareDirectory)
{
    TempDir dir; // the prefix itself, so that its share directory fits the record
    const std::string prefix = dir.path();
    ASSERT_EQ(install(prefix, dir.file("out")), 0) << dir.read("out");
    const std::string share = prefix + "/share/scrivlet/";
    ASSERT_TRUE(std::filesystem::exists(share + "SVHELP04.HLP"));
    const std::string config = dir.read("bin/SCRIVLET.CFG");
    if (share.size() > 40) {
        // A temporary directory too deep for the record: the install says what to set instead.
        EXPECT_TRUE(config.empty());
        EXPECT_NE(dir.read("out").find("run scrivcfg"), std::string::npos) << dir.read("out");
        GTEST_SKIP() << share << " does not fit SCRIVLET.CFG's 40 characters";
    }
    ASSERT_EQ(config.size(), 106u);
    EXPECT_EQ(directory_in(config), share);

    // The installed door, started by a BBS in a node directory elsewhere, shows the installed
    // help screen.
    DoorNode node;
    node.write_msginf("Jo Caller", "All", "Installed");
    node.write_door_sys(38400, 10, 30, 24);
    LaunchOptions options = node.remote_launch();
    options.program = prefix + "/bin/scrivlet";
    options.directory = node.node();
    DoorSession caller(options, 24, 80, false);
    ASSERT_TRUE(caller.wait_for("ML : 500", 10s));
    ASSERT_TRUE(caller.step("\x10", " Select Topic : "));
    ASSERT_TRUE(caller.step("g", "Scrivlet Help: Writing a message"));
    ASSERT_TRUE(caller.step(" ", " Select Topic : "));
    caller.keys("\x1b\x11y");
    EXPECT_EQ(caller.door().wait(5s), 1);
    EXPECT_FALSE(std::filesystem::exists(node.node() + "SCRIVLET.DIC"));

    // Installing again keeps the sysop's own configuration.
    const std::string own = std::string("/bbs/files/") + std::string(95, '\0');
    dir.write("bin/SCRIVLET.CFG", own);
    ASSERT_EQ(install(prefix, dir.file("again")), 0) << dir.read("again");
    EXPECT_EQ(dir.read("bin/SCRIVLET.CFG"), own);
}

// A staged install (DESTDIR) writes the file under the stage and the final path into it; a share
// directory longer than the record's 40 characters is not written, and the output says what to
// set.
TEST(InstallEndToEnd, StagedAndTooLongPrefixes)
{
    TempDir dir;
    ASSERT_EQ(install("/opt/sv", dir.file("out"), dir.file("stage")), 0) << dir.read("out");
    EXPECT_EQ(directory_in(dir.read("stage/opt/sv/bin/SCRIVLET.CFG")), "/opt/sv/share/scrivlet/");

    const std::string deep = "/opt/" + std::string(30, 'd');
    ASSERT_EQ(install(deep, dir.file("deep"), dir.file("stage")), 0) << dir.read("deep");
    EXPECT_FALSE(dir.exists("stage" + deep + "/bin/SCRIVLET.CFG"));
    EXPECT_TRUE(dir.exists("stage" + deep + "/bin/scrivlet"));
    EXPECT_NE(dir.read("deep").find("longer than the 40 characters"), std::string::npos)
        << dir.read("deep");
}

// make install PREFIX=relative/dir installs under the current directory: SCRIVLET.CFG names that
// directory by its whole path, which a door started in a node directory can find.
TEST(InstallEndToEnd, ARelativePrefixGivesAnAbsoluteDirectory)
{
    TempDir dir;
    const std::string command = "cd '" + dir.path() + "' && '" + SCRIV_BINARY_DIR +
                                "/bin/install_config' SCRIVLET.CFG s > out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << dir.read("out");
    const std::string expected = std::filesystem::canonical(dir.path()).string() + "/s/";
    if (expected.size() > 40)
        GTEST_SKIP() << expected << " does not fit SCRIVLET.CFG's 40 characters";
    EXPECT_EQ(directory_in(dir.read("SCRIVLET.CFG")), expected);
    EXPECT_NE(dir.read("out").find("chown"), std::string::npos) << "it says who must write there";
}
