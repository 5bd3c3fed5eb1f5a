#include "forecast/ui/dedupbox.h"

#include "forecast/dedup.h"
#include "forecast/ui/fschema.h"
#include "platform/gui/messagebox.h"
#include "platform/gui/richtextbox.h"

void 滤掉重复号码组(RichTextBox &box)
{
    fSchema schema;
    // The box's save would read its text once more; the text read here is what it writes.
    const QString text = box.text();
    const DedupOutcome outcome = removeDuplicateGroups(
        text, [&text](const QString &path, QString *error) { return RichTextBox::writeTextFile(path, text, error); },
        [&schema](const QString &path, QString *error) { return schema.RichTextBox1->saveFile(path, error); });
    QWidget *parent = box.window();
    if (outcome.kind != DedupOutcome::Kind::Done) {
        msgCritical(parent, outcome.message());
        return;
    }
    box.setText(outcome.text);
    msgInformation(parent, outcome.message());
}
