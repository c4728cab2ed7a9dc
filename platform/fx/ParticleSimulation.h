#pragma once

namespace engine {

// The particle step of the after-frame services: updates the active scene's effects with the
// scaled frame delta. An engine service, made by the first effect created.
class ParticleSimulation {
 public:
  ParticleSimulation();
  ~ParticleSimulation();
  ParticleSimulation(const ParticleSimulation&) = delete;
  ParticleSimulation& operator=(const ParticleSimulation&) = delete;

 private:
  void Update();
  int hook_ = 0;
};

}  // namespace engine
