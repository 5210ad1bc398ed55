/*
 * Makes the process's single Qt application object and answers what kind of display it has.
 * HasWindowSystem reads nothing but environment variables, so it can be asked before the object
 * exists, as WinMain does.
 */
#include "platform/application.h"

#include <QApplication>

#include <cstdlib>
#include <QThread>

namespace platform {

void EnsureGuiApplication() {
  if (QCoreApplication::instance()) return;
  // QApplication keeps referring to argc and argv, so they must live as long as it does.
  static int argc = 1;
  static char name[] = "kovani";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends: windows and boxes may exist until then.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}

bool HasInteractiveDisplay() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || QThread::currentThread() != app->thread()) return false;
  const QString name = QGuiApplication::platformName();
  return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

bool HasWindowSystem() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    if (value && *value) return true;
  }
  return false;
}

}  // namespace platform
