#include "door/startup/stale_temporaries.h"

#include "common/file_io.h"
#include "door/context/node_files.h"

void remove_stale_save_temporaries(const DoorSettings& settings, std::time_t now)
{
    // The node's MSGTMP is saved under its own name (a link there is never followed), a -F file
    // as the sysop named it. A run with -F saves elsewhere, but an earlier run of the node may
    // have been saving MSGTMP.
    const std::string node_message_file = node_file_path(settings.node_dir, "MSGTMP");
    if (settings.load_path_from_option)
        remove_stale_temporaries(settings.load_path, now);
    remove_stale_temporaries(node_message_file, now, NameRule::name_only);
}
