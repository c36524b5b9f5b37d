#pragma once

namespace lw {

// The editing flags the save question reads.
struct EditFlags {
    // Ask "Save Changes to this account?" before an edited account is stored.
    bool WarnBeforeSave = false;
    // True while the program itself edits and stores the current account.
    bool SuppressSaveWarning = false;
};

} // namespace lw
