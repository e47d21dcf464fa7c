#include "door/context/door_context.h"

#include "kit/kit_state.h"

std::time_t DoorContext::now() const
{
    if (wall_clock)
        return wall_clock();
    const KitSystem& system = kit.state().system;
    return system.wall_clock ? system.wall_clock() : std::time(nullptr);
}
