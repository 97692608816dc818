// AddressSanitizer's defaults for the MIDI parser fuzzers; ASAN_OPTIONS
// still overrides them. The parsers hand out vectors and strings by value and
// keep no pointer into them, so most of what an allocation costs under the
// sanitizer buys nothing here, and on inputs this short allocations are most
// of the time: a quarantine of 256 MB hands out a fresh page every few
// allocations, the fill marks memory that is written before it is read, and
// a stack of 30 frames is kept for every one. A small quarantine still
// catches a use soon after a free; redzones, and with them every overflow,
// stay as they are.
extern "C" const char *__asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=5:max_malloc_fill_size=0";
}
