// Memory allocator settings the program starts with.
#pragma once

namespace dalvo {

// The PDF engine under printing and chart PDFs takes scratch buffers of about 20 MB for every
// page it finishes. By default glibc hands blocks that large straight back to the system, so
// every page paid for mapping and faulting them in again (about 0.4 ms a page, a second for a
// long report). Keeps such blocks in the heap instead, up to a bound; the resident size stays
// bounded by it and does not grow with the number of pages. No effect on other C libraries.
void KeepLargeScratchBuffers();

}  // namespace dalvo
