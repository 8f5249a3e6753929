#pragma once

class QKeyEvent;

// True when the key types a character into a field (printable or Backspace); the number
// fields filter those and let every other key (moves, Tab, Enter, shortcuts) pass.
bool TypesCharacter(const QKeyEvent &key);
