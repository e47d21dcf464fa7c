// Warnings before the caller's time or the inactivity limit ends the run: the kit knows when each
// limit falls due and tells the door through its hook; what the caller sees is the door's.
#include "kit/kit_state.h"

#include <iterator>
#include <limits>

namespace {

constexpr int warning_count = static_cast<int>(std::size(kit_limit_warning_seconds));
constexpr int64_t unlimited_ms = std::numeric_limits<int64_t>::max();

int64_t lead_ms(int index)
{
    return kit_limit_warning_seconds[index] * int64_t{1000};
}

// The warnings given so far belong to the moment the limit falls due; when that moves (a key
// for the inactivity limit, more time for the caller's), they start again. A warning whose lead
// is not shorter than the whole limit (an inactivity limit of ten seconds) is never given, and
// one that a later warning has overtaken (a run that starts with less than a minute) is passed
// over for that later one.
KitState::LimitWarnings& settled(KitState::LimitWarnings& warnings, int64_t due, int64_t span,
                                 int64_t now)
{
    if (warnings.due_ms != due) {
        warnings.due_ms = due;
        warnings.given = 0;
    }
    while (warnings.given < warning_count &&
           (span <= lead_ms(warnings.given) ||
            (warnings.given + 1 < warning_count && due - now <= lead_ms(warnings.given + 1))))
        ++warnings.given;
    return warnings;
}

// The moment the next warning of a limit is due, -1 when none is to come.
int64_t next_warning(KitState::LimitWarnings& warnings, int64_t due, int64_t span, int64_t now)
{
    const KitState::LimitWarnings& current = settled(warnings, due, span, now);
    return current.given < warning_count ? due - lead_ms(current.given) : -1;
}

void warn(Kit& kit, KitState::LimitWarnings& warnings, KitLimit limit, int64_t due, int64_t span)
{
    const int64_t now = kit_now(kit);
    settled(warnings, due, span, now);
    // At the moment itself the run ends: no warning then.
    if (warnings.given >= warning_count || due - now > lead_ms(warnings.given) || due <= now)
        return;
    const int seconds = kit_limit_warning_seconds[warnings.given];
    ++warnings.given;
    kit.state().warning_shown = true;
    kit.door_control.limit_warning_hook(KitLimitWarning{limit, seconds});
}

int64_t inactivity_span(const Kit& kit)
{
    return kit.door_control.inactivity_seconds * int64_t{1000};
}

} // namespace

void kit_give_limit_warnings(Kit& kit)
{
    KitState& state = kit.state();
    if (!state.initialised || !kit.door_control.limit_warning_hook)
        return;
    warn(kit, state.time_warnings, KitLimit::time_left, kit_time_up_ms(kit), unlimited_ms);
    if (const int64_t due = kit_inactivity_due_ms(kit); due >= 0)
        warn(kit, state.inactivity_warnings, KitLimit::inactivity, due, inactivity_span(kit));
}

int64_t kit_next_warning_ms(Kit& kit)
{
    KitState& state = kit.state();
    if (!state.initialised || !kit.door_control.limit_warning_hook)
        return -1;
    const int64_t now = kit_now(kit);
    int64_t next = next_warning(state.time_warnings, kit_time_up_ms(kit), unlimited_ms, now);
    if (const int64_t due = kit_inactivity_due_ms(kit); due >= 0) {
        const int64_t inactivity = next_warning(state.inactivity_warnings, due, inactivity_span(kit), now);
        if (inactivity >= 0 && (next < 0 || inactivity < next))
            next = inactivity;
    }
    return next;
}
