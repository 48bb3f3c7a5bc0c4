/*
 * Completes the folder path so file() can simply append names.
 */
#include "ProgramFolder.h"

namespace quarvenda {

ProgramFolder::ProgramFolder(const QString& path) : m_path(path) {
    // An empty path becomes "/", the root.
    if (!m_path.endsWith(u'/'))
        m_path += u'/';
}

} // namespace quarvenda
