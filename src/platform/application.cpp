#include "platform/application.h"

#include <QApplication>

namespace platform {

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  static int argc = 1;
  static char name[] = "kovani";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends: windows and boxes may exist until then.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

}  // namespace platform
