#pragma once
// How an object or asset is shown and kept by tools. Headless: recorded only, so that a script's
// helper objects (a reflection camera, its texture) can be told apart from authored ones.

namespace platform {

enum class HideFlags {
  None = 0,
  HideInHierarchy = 1,
  HideInInspector = 2,
  DontSaveInEditor = 4,
  NotEditable = 8,
  DontSaveInBuild = 16,
  DontUnloadUnusedAsset = 32,
  DontSave = 52,
  HideAndDontSave = 61,
};

}  // namespace platform
