#pragma once
// Resolvers create the initial data of one record type when the progress storage lacks it.
#include <string>
#include <vector>

#include "game/persistence/player_prefs_data.h"

namespace game {

template <class T>
class IDataResolver {
 public:
  virtual ~IDataResolver() = default;
  virtual void Resolve(std::vector<T*>& data) = 0;
};

// Writes the default PlayerPrefsData file when it is missing; an existing file is never replaced.
class PlayerPrefsDataResolver : public IDataResolver<PlayerPrefsData> {
 public:
  // relativeStoragePath: "/GameData/Data", below the user data folder.
  explicit PlayerPrefsDataResolver(std::string relativeStoragePath);
  void Resolve(std::vector<PlayerPrefsData*>& data) override;  // data is not used
  std::string FilePath() const;

 private:
  std::string _relativeStoragePath;
};

}  // namespace game
