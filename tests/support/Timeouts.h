#pragma once

namespace zortest {

// The factor every test time-out is stretched by: ZOR_TEST_TIMEOUT_SCALE (e.g. "3" on a
// slow or sanitizer build), 1 when unset or not a number from 1 to 100.
double timeoutScale();
// A time-out in milliseconds for a wait on something that must happen, stretched by
// timeoutScale(). Pauses that make sure nothing happens stay as they are.
int timeout(int ms);

} // namespace zortest
