#include "forecast/ui/dedupbox.h"

#include "forecast/dedup.h"
#include "forecast/ui/fschema.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/richtextbox.h"

void 滤掉重复号码组(RichTextBox &box)
{
    fSchema schema;
    const DedupOutcome outcome = removeDuplicateGroups(
        box.text(), [&box](const QString &path, QString *error) { return box.saveFile(path, error); },
        [&schema](const QString &path, QString *error) { return schema.RichTextBox1->saveFile(path, error); });
    QWidget *parent = box.window();
    if (outcome.kind != DedupOutcome::Kind::Done) {
        msgCritical(parent, outcome.message());
        return;
    }
    box.setText(outcome.text);
    msgInformation(parent, outcome.message());
}
