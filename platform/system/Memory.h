#pragma once
// Giving memory back: after loading, the decode buffers are free, and their pages can go back
// to the system instead of staying with the presentation. Where the allocator cannot do that
// (a WebAssembly heap only grows), the call does nothing.

// Returns the free pages at the top of the heap to the system.
void ReturnFreeMemory();
