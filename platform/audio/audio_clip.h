/*
 * Describes a sound by its name and its length in seconds; it holds no sample data.
 */
#pragma once
#include <memory>
#include <string>

namespace platform {

struct AudioClip {
  std::string name;
  float length = 1.0f;  // seconds

  static std::shared_ptr<AudioClip> Create(std::string name, float length = 1.0f) {
    return std::make_shared<AudioClip>(AudioClip{std::move(name), length});
  }
};

}  // namespace platform
