#include "kit/sysop_terminal.h"

#include <gtest/gtest.h>

namespace {

// The door as a job of the sysop's shell: session 100 (the login shell), the door's group 200 in
// the terminal's foreground.
TerminalFacts sysop_shell_job()
{
    TerminalFacts facts;
    facts.input_is_terminal = true;
    facts.output_is_same_terminal = true;
    facts.terminal_session = 100;
    facts.own_session = 100;
    facts.own_group = 200;
    facts.foreground_group = 200;
    return facts;
}

TEST(SysopTerminal, OnlyAJobOfAShellOnTheDoorsOwnControllingTerminal)
{
    const struct {
        const char* name;
        void (*change)(TerminalFacts&);
        bool sysop;
    } cases[] = {
        {"a job of the sysop's shell", [](TerminalFacts&) {}, true},
        {"pipes or a socket", [](TerminalFacts& f) { f = TerminalFacts{}; }, false},
        {"output elsewhere", [](TerminalFacts& f) { f.output_is_same_terminal = false; }, false},
        {"not the controlling terminal", [](TerminalFacts& f) { f.terminal_session = -1; }, false},
        {"another session's terminal", [](TerminalFacts& f) { f.terminal_session = 300; }, false},
        {"a background job", [](TerminalFacts& f) { f.foreground_group = 201; }, false},
        // A BBS's pseudo-terminal bridge: the door is the new session's leader, or runs in the
        // group of the plain shell that leads it.
        {"the session leader",
         [](TerminalFacts& f) { f.own_group = f.foreground_group = f.own_session; }, false},
        {"no session known", [](TerminalFacts& f) { f.own_session = f.terminal_session = -1; }, false},
    };
    for (const auto& c : cases) {
        TerminalFacts facts = sysop_shell_job();
        c.change(facts);
        EXPECT_EQ(is_sysop_terminal(facts), c.sysop) << c.name;
    }
}

} // namespace
