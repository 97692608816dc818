#pragma once

// Std
#include <functional>

class QFileDialog;
class QObject;
class QString;

namespace testsupport {

// Answers the file dialog about to open as `answer` says, once it is the
// active modal window; the watch ends with `parent`, or with the answer when
// there is none.
void AnswerDialog(QObject *parent, const std::function<void(QFileDialog &)> &answer);

// Answers the file dialog about to open as a person would: `path` typed into
// its name box, then Open; Cancel when `path` is empty. `look` is handed the
// dialog first.
void AnswerFileDialog(const QString &path, const std::function<void(QFileDialog &)> &look = {});

} // namespace testsupport
