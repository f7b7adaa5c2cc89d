// vellichor-crash: the crash window. The crashed program starts it with the record on the standard input;
// the exit code is the choice (0 Continue, 1 Abort, 2 Debug). Started first as "vellichor-crash --let-go <list>
// -display <name>", it only lets go of what the crashed program held down on that display, and ends.
#include "shell/crashdialog/crashdialog.h"
#include "shell/crashdialog/letgo.h"

#include <QApplication>
#include <QFile>

#include <cstring>

int main(int argc, char** argv) {
    if (argc == 5 && !std::strcmp(argv[1], "--let-go") && !std::strcmp(argv[3], "-display"))
        return LetGoOfHeld(argv[4], argv[2]);
    QApplication app(argc, argv);
    QFile input;
    QByteArray record;
    if (input.open(stdin, QIODevice::ReadOnly))
        record = input.readAll();
    CrashDialog dialog(QString::fromLocal8Bit(record));
    return dialog.Run();
}
