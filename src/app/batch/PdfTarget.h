#pragma once

#include <QString>

// A PDF file that appears under its name only when it is complete: written
// to a temporary file beside it, then renamed over it in one step. A batch
// that fails or is killed never leaves a half file under the name; a failed
// one leaves nothing at all.
class PdfTarget
{
public:
    // Throws Exception when no file can be made in the target's folder.
    explicit PdfTarget(const QString &fileName);
    ~PdfTarget();
    PdfTarget(const PdfTarget &) = delete;
    PdfTarget &operator=(const PdfTarget &) = delete;

    // Where the printer writes meanwhile.
    QString temporaryName() const { return m_temporary; }
    // Puts the written file in place; throws Exception when it cannot.
    void commit();

private:
    QString m_target;
    QString m_temporary;
    bool m_committed = false;
};
