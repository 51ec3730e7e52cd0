import { clsx, type ClassValue } from "clsx";
import { twMerge } from "tailwind-merge";

/** Joins the non-empty class parts, then drops earlier utilities that a later one overrides. */
export function mergeClasses(...parts: ClassValue[]): string {
  return twMerge(clsx(parts));
}
