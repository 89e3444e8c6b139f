#pragma once
// The parts of Qt's own printer dialog that the program and its tests reach into. Qt names them
// only privately (in its dialog's form), so this is the one place that knows those names: when a
// Qt upgrade renames or drops a part, it comes back null here, and tst_printdialogparts fails.

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPrintDialog;

namespace skaldra::platform {

struct PrintDialogParts {
    QDialogButtonBox* buttons = nullptr;  // OK and Cancel
    QComboBox* printers = nullptr;        // the printer chosen, "Print to File (PDF)" among them
    QLineEdit* fileName = nullptr;        // the file a print to file goes to
};

PrintDialogParts PartsOf(QPrintDialog& dialog);

}  // namespace skaldra::platform
