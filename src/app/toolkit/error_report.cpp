/*
 * Sends the tool's messages through one process-wide notifier pointer, which starts at a notifier
 * that opens modal Qt boxes over the active window. TScopedNotifier swaps that pointer for its
 * lifetime and puts back the one it replaced, so nested scopes must end in reverse order.
 * RunGuarded and ReportTypedNumberError both reach whichever notifier is current at the moment of
 * the call.
 */
#include "app/toolkit/error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <exception>

namespace {

class TMessageBoxNotifier final : public TNotifier {
 public:
  void ShowError(const std::string& message) override {
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(),
                          QString::fromStdString(message));
  }
  void ShowMessage(const std::string& caption, const std::string& text) override {
    QMessageBox::information(QApplication::activeWindow(), QString::fromStdString(caption),
                             QString::fromStdString(text));
  }
  void ShowInformation(const std::string& text) override {
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(),
                             QString::fromStdString(text));
  }
};

// The one process-wide hook: the toolkit's error report is process-wide too.
TNotifier*& CurrentNotifier() {
  // Function-local statics, so the default notifier exists from the first call on, whatever the
  // order of static initialisation elsewhere.
  static TMessageBoxNotifier boxes;
  static TNotifier* current = &boxes;
  return current;
}

}  // namespace

TNotifier& Notifier() { return *CurrentNotifier(); }

TScopedNotifier::TScopedNotifier(TNotifier& notifier) : FPrevious(CurrentNotifier()) {
  CurrentNotifier() = &notifier;
}

TScopedNotifier::~TScopedNotifier() { CurrentNotifier() = FPrevious; }

void ReportTypedNumberError(const std::string& message) { Notifier().ShowInformation(message); }

bool RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    Notifier().ShowError(e.what());
  } catch (...) {
    Notifier().ShowError("Unknown error");
  }
  return false;
}
