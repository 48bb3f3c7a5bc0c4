#pragma once

class QApplication;

namespace quarvenda {

// Qt's own Italian texts for standard buttons ("Annulla", "Sì") and the
// Italian locale for the whole process (decimal comma).
void installItalian(QApplication& app);

} // namespace quarvenda
