/*
 * Folds one kit input event into an int whose sign tells its kind.
 */
#include "door/editor/read_key.h"

int read_key(Kit& kit)
{
    KitInputEvent event;
    if (!kit_get_input(kit, event, kit_wait_forever, kit_input_no_control_synonyms))
        return 0;
    return event.kind == 0 ? event.code : -event.code;
}
