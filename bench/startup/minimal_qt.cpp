// The smallest Qt 6 Widgets program with what the game's main window has: a window, a label and a menu
// bar. It reports as the game's probe does at its first idle loop, then ends.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

#include "bench/startup/Report.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu("&Program")->addAction("E&xit", &app, &QApplication::quit);
    window.setCentralWidget(new QLabel("Find"));
    window.show();
    bool first = true;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] {
        if (!first) return;
        first = false;
        startup_report::PrintIdleAt();
        startup_report::PrintShown();
        QApplication::quit();
    });
    return app.exec();
}
