#pragma once
// A yes/no question on the prompt line, the answer as "(Y/n)" hot keys: Y and Enter answer yes,
// N and Esc no; other keys are ignored. A run that ends while the question waits counts as no.
// A question whose answer is better no unless the caller means yes ("(y/N)") takes Enter as no.

#include "door/context/door_context.h"

#include <string_view>

enum class UsualAnswer { yes, no };

bool ask_yes_no(DoorContext& door, std::string_view question,
                UsualAnswer usual = UsualAnswer::yes);
