#pragma once
// SQLite's memory, kept for reuse: every statement step takes and gives back
// a cursor and a record buffer, which through the C allocator would make each
// committed write allocate. Blocks of a few sizes are kept on free lists once
// given back (never returned to the system, so this holds SQLite's peak), and
// a steady game's writes allocate nothing. Larger blocks go to the C
// allocator as before.
namespace engine {

// Hands SQLite's allocation to the pool. Must run before SQLite starts (its
// first use); later calls, or one after another part of the program started
// SQLite, change nothing. True when the pool is in use.
bool useSqliteMemoryPool();

} // namespace engine
