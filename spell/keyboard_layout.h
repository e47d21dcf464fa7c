#pragma once
// Keys next to each other on a QWERTY keyboard: a finger that slips presses a neighbour, so a
// letter typed for the one beside it is a likelier mistake than any other letter.

// Whether two upper-case letters lie on neighbouring keys: beside each other on a row, or touching
// across two rows (each row sits half a key to the right of the one above it). False for anything
// that is not an upper-case letter, and for a letter and itself.
bool adjacent_keys(char a, char b);
