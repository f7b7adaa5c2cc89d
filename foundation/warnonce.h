#pragma once
// One WARN line per missing part and process: a part that runs without something it was not handed (a hook
// left unfilled, a registry nobody built) says what it does not do, once, instead of failing without a word or
// filling the log on every call.

// Logs `what` at WARN, after the origin as QLOG_WARN writes it, the first time this text is given in the
// process; later calls with it log nothing. QLOG_WARN_ONCE gives the calling function as the origin.
void WarnOnce(const char* origin, const char* what);
#define QLOG_WARN_ONCE(what) WarnOnce(__PRETTY_FUNCTION__, what)
