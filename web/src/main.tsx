import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "../index.css";
import { CalculatorScreen } from "./CalculatorScreen";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <CalculatorScreen />
  </StrictMode>,
);
