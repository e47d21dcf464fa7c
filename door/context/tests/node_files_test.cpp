// Node files take the letter case of MSGINF as the BBS wrote it; without MSGINF, the name found.
#include "door/context/node_files.h"

#include "door/testing/lifecycle_temp_dir.h"

#include <gtest/gtest.h>

#include <string>
#include <utime.h>
#include <vector>

namespace
{

TEST(NodeFiles, NamesFollowMsginfsCase)
{
    struct Case {
        std::vector<std::string> files;
        std::string asked;
        std::string path; // in the node directory
    };
    const Case cases[] = {
        {{"msginf"}, "MSGTMP", "msgtmp"},
        {{"msginf", "MSGTMP"}, "MSGTMP", "msgtmp"}, // the stale upper-case one is not taken
        {{"msginf"}, "QUOTES.TXT", "quotes.txt"},
        {{"msginf"}, "DOOR.SYS", "door.sys"},
        {{"msginf"}, "MSGINF", "msginf"},
        {{"MSGINF", "msgtmp"}, "MSGTMP", "MSGTMP"},
        {{"MsgInf"}, "MSGTMP", "MSGTMP"}, // mixed case: the door's own name
        {{"MsgInf"}, "MSGINF", "MsgInf"},
        {{"msgtmp"}, "MSGTMP", "msgtmp"}, // no MSGINF: found in any case
        {{}, "MSGTMP", "MSGTMP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.files) + " " + c.asked);
        LifecycleTempDir node;
        for (const std::string& name : c.files)
            node.write(name, "x");
        EXPECT_EQ(node_file_path(node.path(), c.asked), node.file(c.path));
    }
}

// Two MSGINF files in different case (one of them stale): the BBS's is the newer one.
TEST(NodeFiles, NewestMsginfDecides)
{
    LifecycleTempDir node;
    node.write("MSGINF", "stale");
    node.write("msginf", "the BBS's");
    const utimbuf old_times{1000, 1000};
    ::utime(node.file("MSGINF").c_str(), &old_times);
    EXPECT_EQ(node_file_path(node.path(), "MSGTMP"), node.file("msgtmp"));
    EXPECT_EQ(node_file_path(node.path(), "MSGINF"), node.file("msginf"));
    ::utime(node.file("msginf").c_str(), &old_times);
    const utimbuf older{500, 500};
    ::utime(node.file("msginf").c_str(), &older);
    EXPECT_EQ(node_file_path(node.path(), "MSGTMP"), node.file("MSGTMP"));
}

} // namespace
