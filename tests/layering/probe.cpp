// Compiled against one library alone; PROBE_HEADER names a header that library must not reach.
#include PROBE_HEADER
