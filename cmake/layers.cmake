# The layers and what each may use. A layer is a folder and a library of its own; its code
# includes the headers of its folder and of the layers below it (those named here and theirs), and
# its library links exactly those named here. The build reads this table twice: to make the
# libraries (cmake/Scriv.cmake), and before any of them compiles, to check every include
# (cmake/check_layers.cmake), so that a wrong include fails the build. The tests of a layer (its
# tests/ folder, one test binary) link the layer and the testing layers named after TESTED_WITH,
# and may include what those reach.
#
#           name            folder           the layers directly below
scriv_layer(common          common)
scriv_layer(kit             kit              common                        TESTED_WITH kit_testing)
scriv_layer(spell           spell            common)
scriv_layer(config          config           common)
scriv_layer(importer        importer         spell)
# The door: text <- context <- screen <- editor <- commands, spellcheck <- save <- startup <- main.
scriv_layer(door_text       door/text        common                        TESTED_WITH door_testing)
scriv_layer(door_context    door/context     door_text kit                 TESTED_WITH door_testing)
scriv_layer(door_screen     door/screen      door_context                  TESTED_WITH door_testing)
scriv_layer(door_editor     door/editor      door_screen                   TESTED_WITH door_testing)
scriv_layer(door_commands   door/commands    door_editor                   TESTED_WITH door_testing)
scriv_layer(door_spellcheck door/spellcheck  door_editor spell             TESTED_WITH door_testing)
scriv_layer(door_save       door/save        door_commands                 TESTED_WITH door_testing)
scriv_layer(door_startup    door/startup     door_save                     TESTED_WITH door_testing)
scriv_layer(door_main       door/main        door_startup door_spellcheck  TESTED_WITH door_testing)

# Test-only code, for tests, fuzz targets and benchmarks: no product layer includes it, nor any
# header of a tests/ folder or of tests/e2e.
scriv_testing_layer(kit_testing  kit/testing   kit)
scriv_testing_layer(door_testing door/testing  door_main kit_testing)
