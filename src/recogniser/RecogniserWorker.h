#pragma once
// The recogniser as a background worker: registered under the name
// "recogniser"; its bytes are the unpacked recogniser block. It reads sign
// area lists from the channel "mainToWorker" and sends one answer array per
// request, in order, on "workerToMain", until the channel closes. With a bad
// block every request is answered "not recognised".
namespace pf {
class WorkerContext;
}

// Call once before the worker is created (not done by a static initialiser,
// which a static library would drop).
void registerRecogniserWorker();

// The worker's body, also usable directly.
void runRecogniserWorker(pf::WorkerContext& ctx);
