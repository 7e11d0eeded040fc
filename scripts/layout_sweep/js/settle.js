/* Waits until the page has drawn: finite animations and transitions are run
   to their end, endless ones are held at their start. */
async () => {
  const frame = () => new Promise(r => requestAnimationFrame(() => r()));
  for (let i = 0; i < 60; i++) {
    await frame();
    let finite = 0;
    for (const a of document.getAnimations()) {
      if (a.playState !== 'running') continue;
      const t = a.effect && a.effect.getComputedTiming();
      if (t && isFinite(t.endTime)) { finite++; try { a.finish(); } catch (e) {} }
    }
    if (!finite && i >= 2) break;
  }
  for (const a of document.getAnimations()) {
    const t = a.effect && a.effect.getComputedTiming();
    if (t && !isFinite(t.endTime)) { try { a.pause(); a.currentTime = 0; } catch (e) {} }
  }
  await frame();
  await frame();
}
