// The program's string table: title, captions and messages by number.
#pragma once

// The full text of an entry, or nullptr for a number the table does not hold.
const char* string_table_entry(int id);
