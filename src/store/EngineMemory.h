#pragma once

namespace lw {

// Gives the database engine a heap of its own over the C library's, which
// overwrites every block with zeros as the engine frees it: the decrypted
// pages of its cache, its statements and the rows they held. Must come
// before the engine's first use in the process (a connection calls it); true
// when the engine uses it, false when the engine had already started with
// another heap.
bool UseWipingEngineMemory();

} // namespace lw
