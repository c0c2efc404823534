#pragma once

#include "engine/rename_report.h"

#include <cstddef>

namespace tallywise {

// Hears how far a DoRename run has come, and may stop it between two files.
class RenameProgress {
public:
    virtual ~RenameProgress() = default;

    // done of total selected files are handled (reported, and renamed or refused when
    // applying). Answering false stops the run before the next file. Called after every
    // kPreviewFilesPerProgress files of a preview and every kApplyFilesPerProgress files
    // of an apply, never before the first file.
    virtual bool Continue(std::size_t done, std::size_t total) = 0;

    // The report's lines so far, its first done lines, given just before each Continue
    // for whoever shows them while the run goes on. The lines are valid only during the
    // call.
    virtual void LinesMade([[maybe_unused]] const ReportLines& lines) { }
};

// Each file of an apply or an undo costs a few system calls, each file of a preview a few
// string appends and lookups among the names its forecast read: these strides space the
// calls about equally in time, at a cost too small to measure.
constexpr std::size_t kPreviewFilesPerProgress = 256;
constexpr std::size_t kApplyFilesPerProgress = 16;

// A run's calls to its progress (none when it has none): after every stride files handled,
// the lines so far and then whether to go on.
class ProgressStride {
public:
    ProgressStride(RenameProgress* progress, std::size_t stride, std::size_t total)
        : m_progress(progress), m_stride(stride), m_until(stride), m_total(total)
    {
    }

    // One more file handled, its line in lines: false when the run is to stop before the
    // next file.
    bool GoOn(const ReportLines& lines)
    {
        if (!m_progress || --m_until != 0)
            return true;
        m_until = m_stride;
        m_progress->LinesMade(lines);
        return m_progress->Continue(lines.size(), m_total);
    }

private:
    RenameProgress* m_progress;
    std::size_t m_stride;
    std::size_t m_until;
    std::size_t m_total;
};

}  // namespace tallywise
