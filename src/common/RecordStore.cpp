#include "RecordStore.h"

#include "RecordFile.h"
#include "Text.h"

#include <algorithm>

namespace quarvenda {

int saveRecord(const QString& path, const CountedRecord& record, std::optional<int> position) {
    RecordFile file(path, record.layout().size());
    file.seek(position ? *position - 1 : file.count());
    file.write(record);
    const int written = int(file.position());
    file.close();
    return written;
}

BrowseStep browseStep(Browse arrow, const QString& positionText, qint64 count) {
    BrowseStep step;
    const QString pos = trimText(positionText);
    if (arrow == Browse::Previous && pos == u"1")
        return step;
    if (count == 0) {
        step.emptyArchive = true;
        step.clearPosition = arrow == Browse::Next;
        return step;
    }
    const int p = pos.isEmpty() ? 0 : pos.toInt();
    switch (arrow) {
    case Browse::First:
        step.load = 1;
        break;
    case Browse::Last:
        step.load = int(count);
        break;
    case Browse::Next:
        if (p < count)
            step.load = p + 1;
        break;
    case Browse::Previous:
        // A position past the end (the file was shrunk elsewhere) steps back to the last.
        step.load = p == 0 ? 1 : int(std::min<qint64>(p - 1, count));
        break;
    }
    return step;
}

BrowseStep browseFile(const QString& path, CountedRecord& record, Browse arrow,
                      const QString& positionText) {
    RecordFile file(path, record.layout().size());
    const BrowseStep step = browseStep(arrow, positionText, file.count());
    if (step.load) {
        file.seek(*step.load - 1);
        file.read(record);
    }
    file.close();
    return step;
}

} // namespace quarvenda
