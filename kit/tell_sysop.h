#pragma once
// A message for the sysop on standard error. Standard error may be the caller's own terminal (a
// BBS's pseudo-terminal bridge) with a caller who has stopped reading: the message gets a second
// at most for each stretch in which nothing of it is taken, never a wait that holds the node, and
// what does not go in that time is dropped.

#include <string_view>

void tell_sysop(std::string_view message);
