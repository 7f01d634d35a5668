#pragma once
// Qt's own texts in the window's language: the standard dialogs' titles and
// buttons and every edit's context menu would otherwise be English inside a
// Chinese window.

namespace tintorello::platform {

// Installs Qt's Chinese translations of its base module (qtbase_zh_CN.qm
// from Qt's translations folder) on the application, and the few texts that
// file lacks (the file dialog's "Folder"); nothing happens when the file is
// missing. True when they were installed.
bool loadQtTranslations();

} // namespace tintorello::platform
