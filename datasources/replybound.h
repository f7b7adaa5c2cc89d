#pragma once
// A bound on the body of a network reply: a reply whose body grows past it is aborted and marked, so that its
// finished slot knows to drop it instead of parsing a truncated body.

#include <QtGlobal>

class QNetworkReply;

namespace ReplyBound {

// Watches the reply; a reply that passes the bound is named by its address in the log line that says so.
void Limit(QNetworkReply* reply, qint64 maxBytes);
// Whether Limit aborted the reply.
bool TooLarge(const QNetworkReply* reply);

} // namespace ReplyBound
