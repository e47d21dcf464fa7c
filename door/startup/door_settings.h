#pragma once
// The settings of a run, before the kit opens the connection: what SCRIVLET.CFG gives, then the
// paths the run works with, from the configuration, SBBSNODE and the command line.

#include "common/config_record.h"
#include "door/context/door_context.h"
#include "door/startup/door_options.h"

#include <optional>
#include <string>

// The record's values that the door uses into the settings. The status-line personality and the
// swap method stay in the record (scrivcfg edits them) and mean nothing to the door.
void apply_config(const ConfigRecord& record, DoorSettings& settings);

// The help files and the tagline test (both under external_dir), the node directory
// (run_node_directory), the file to load (-F, else node_dir + "MSGTMP"), the line limit, and the
// drop file: "NONE" in any case runs without one; none given (and not forced local) means
// node_dir + "DOOR.SYS". The options that set up the kit's side of the caller (-DELISDEL, -UTF8,
// -CP437) go into control.
void settle_run_paths(DoorSettings& settings, DoorControl& control, const DoorOptions& options,
                      const std::optional<std::string>& sbbsnode);

// The node directory of the run: -O, else SBBSNODE, each with its final "/"; "" when neither
// gives one (the node's files are then those of the current directory).
std::string run_node_directory(const DoorOptions& options,
                               const std::optional<std::string>& sbbsnode);

// The node's MSGTMP that a run ending before the editor removes: the very file quitting would
// remove (in the current directory when there is no node directory); "" when the run loads a -F
// file, which is never removed.
std::string node_message_file(const DoorOptions& options,
                              const std::optional<std::string>& sbbsnode);

// A -ROWS value the screens cannot work in (fewer than minimum_screen_rows: such a value is
// passed over): the message for the sysop, else "". A larger value than the screen's most rows
// is that most.
std::string rows_option_problem(const DoorOptions& options);

// Paths are held at the system's full length and never cut: the message for the first one that
// does not fit, "" when all do.
std::string path_length_problem(const DoorSettings& settings, const DoorControl& control);
