// Saving writes the whole table back over the file that start-up read.

#include <new>

#include "app/frm_blitters.h"
#include "model/blitter_file.h"
#include "platform/atomic_save.h"

namespace blitedit {

// The file is replaced only once every byte is on disk; a failure is reported and changes
// nothing, neither the file nor the table, so the user can save again later. Memory that runs
// out while the file is put together or written is such a failure, not the end of the program.
void frmBlitters::cmdSave_Click() {
  FileError error;
  try {
    const std::string path = openedPath_.empty() ? BlitterFilePath() : openedPath_;
    error = AtomicSave(path, WriteBlitterFile(HeaderText, Modes, LastMode));
  } catch (const std::bad_alloc&) {
    error = OutOfMemoryError();
  }
  if (error)
    dialogs_.MsgBox(
        "Could not save Vuno.blt: " + error.description +
            (error.fileReplaced ? "\r\n\r\nThe file on disk is not the one that was saved."
                                : "\r\n\r\nThe file on disk was not changed."),
        mb::kCritical, "");
}

}  // namespace blitedit
