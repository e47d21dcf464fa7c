// The spell check with -SMARTSPELL over a scripted kit: the pick list offers the words most
// likely meant, in the same rows, chosen by the same numbers, with the same case rule; a word
// added during the check is offered at the next misspelling.
#include "door/spellcheck/spell_check.h"

#include "door/text/text_store.h"
#include "door/testing/door_fixture.h"
#include "spell/tests/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A door in the likely-words mode whose external_dir holds a small dictionary, a frequency list
// and the personal word file of user 12.
struct LikelyDoor {
    LikelyDoor()
    {
        write_bytes(dir.file("SCRIVLET.DIC"),
                    dictionary_bytes({"RECEIVE", "RECIPE", "RELIEVE", "THE", "THEM", "THERE", "TIE", "TOE"}));
        write_bytes(dir.file("SCRIVLET.FRQ"), "the\nthere\nthem\nrelieve\nreceive\n");
        fixture.door.settings.external_dir = dir.path();
        fixture.door.settings.smart_spell = true;
        fixture.door.kit.door_control.user_number = 12;
    }

    void check(std::string_view text, const std::vector<std::string>& keys)
    {
        fixture.set_text(text);
        fixture.feed(keys);
        spell_check(fixture.door);
    }
    std::string text() const { return text_bytes(fixture.door.text); }

    ScratchDir dir;
    DoorFixture fixture;
};

TEST(LikelySuggestions, TheWordMeantIsOfferedFirstAndChosenByItsNumber)
{
    LikelyDoor door;
    // RECEIVE though RELIEVE is commoner; THE though the bucket TE holds no word at all.
    door.check("Recieve teh\r\n", {"c", "1\r", "c", "1\r"});
    EXPECT_EQ(door.text(), "Receive the\r\n") << "the case rule of the pick list is kept";
}

TEST(LikelySuggestions, ThePickListRowsAreTheSame)
{
    LikelyDoor door;
    door.check("I recieve it.\r\n", {"\x1c"});
    EXPECT_EQ(door.fixture.row_text(8), " Pick List");
    EXPECT_EQ(door.fixture.row_text(10), "      1 - Receive");
    EXPECT_EQ(door.fixture.row_text(11), "      2 - Relieve");
    EXPECT_EQ(door.fixture.row_text(12), "      3 - Recipe");
    EXPECT_EQ(door.fixture.row_text(13), "");
}

TEST(LikelySuggestions, AWordAddedDuringTheCheckIsOfferedAtTheNext)
{
    LikelyDoor door;
    door.check("Scrivlet scrivlte\r\n", {"a", "\x1c", "c", "1\r"});
    EXPECT_EQ(read_bytes(door.dir.file("12.DIC")), "SCRIVLET\n");
    EXPECT_EQ(door.text(), "Scrivlet scrivlet\r\n");
}

TEST(LikelySuggestions, WithoutTheOptionThePickListIsTheUsualOne)
{
    LikelyDoor door;
    door.fixture.door.settings.smart_spell = false;
    door.check("teh\r\n", {"\x1c"});
    EXPECT_EQ(door.fixture.row_text(10), "     << NO WORDS FOUND >>");
}
} // namespace
